#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "content/level/LevelLayoutBuilder.h"

namespace engine {
class Scene;
}

namespace Stackfall {

class GameDatabase;
class Level;

// The level scenes: one per layout file in the content folder's "data/scenes", registered under the
// file's stem ("Level07"). A faulty item of a layout is logged and left out; a file that does not parse
// builds an empty scene. Either way the build counts as failed, for the command line to report.
class LevelScene {
public:
    static constexpr const char* SCENES_FOLDER = "data/scenes";

    // Registers every layout file found; returns their scene names, sorted.
    static std::vector<std::string> Register(const std::filesystem::path& contentFolder);
    static std::filesystem::path LayoutFile(const std::filesystem::path& contentFolder, const std::string& sceneName);

    // Builds a layout file into the scene being built: the Level, or null when the file did not parse.
    // Racer count and colours come from the database of the running game, else from the content folder's.
    static Level* BuildFromFile(engine::Scene& scene, const std::filesystem::path& layoutFile);
    static Level* BuildFromFile(engine::Scene& scene, const std::filesystem::path& layoutFile,
                                const LevelLayoutBuilder::Options& options);
    // The options a level scene is built with: racers of the level that names the scene (4 when none).
    static LevelLayoutBuilder::Options OptionsFor(const GameDatabase* database, const std::string& sceneName);

    // Problems of the builds since the last reset, "file: field: what" each.
    static const std::vector<std::string>& buildErrors();
    static void ResetBuildErrors();

private:
    static std::shared_ptr<const GameDatabase> DatabaseFor(const std::filesystem::path& contentFolder);
};

}  // namespace Stackfall
