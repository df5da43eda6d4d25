#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace Stackfall {

class GameDatabase;

// Everything `stackfall check-content` looks at, in one run over a content folder: the database, a layout
// for every level scene it names, each layout built headless as the game builds it and checked on the
// scene (LevelContentCheck), the camera settings, and the skin templates' settings.
class ContentCheck {
public:
    explicit ContentCheck(std::filesystem::path contentFolder);

    // True when nothing was found; `problems` gets one "file: field: what" per problem and `summary` one
    // line per level: each bridge with its authored and readjusted step counts, then its items by kind.
    bool Run(std::vector<std::string>& problems, std::vector<std::string>& summary);

private:
    void CheckLevel(const std::string& levelFile, const std::string& sceneName, int racerCount, float difficulty,
                    std::vector<std::string>& problems, std::vector<std::string>& summary);
    void CheckSkins(const GameDatabase& database, std::vector<std::string>& problems);

    std::filesystem::path folder_;
};

}  // namespace Stackfall
