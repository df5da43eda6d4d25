#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "content/match/HeadlessLevelHost.h"

namespace Stackfall {

class GameDatabase;

// Loads one level's scene and sets its match up with a headless host, as the level loader and the gameplay
// mode would: the host is made when the level announces itself, before the rest of the scene wakes. The
// level scenes and the racer templates must be registered first (LevelScene, RacerContent).
class HeadlessMatch {
public:
    struct Settings {
        std::shared_ptr<GameDatabase> database;
        int levelIndex = 0;  // the level's global id: its number on the map minus one
        HeadlessLevelHost::RespawnChoice respawnChoice = HeadlessLevelHost::RespawnChoice::Accept;
        bool beginAtOnce = true;
    };

    // The content folder's database, ready for use; null with every problem in `errors`.
    static std::shared_ptr<GameDatabase> LoadDatabase(const std::filesystem::path& contentFolder,
                                                      std::vector<std::string>& errors);

    // Loads the scene in the current runtime, outside its frame, and returns the host of the match set up
    // there; null with a one-line reason when the level or its scene does not exist or no level woke.
    static HeadlessLevelHost* Load(const Settings& settings, std::string& error);
};

}  // namespace Stackfall
