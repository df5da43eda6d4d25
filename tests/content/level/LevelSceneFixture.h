#pragma once

#include <filesystem>
#include <string>

#include "content/level/LevelLayout.h"
#include "support/RuntimeFixture.h"

namespace Stackfall {
class Level;
}

namespace level_test {

// The repository's content folder.
std::filesystem::path ContentFolder();

// Loads a level scene of the repository headless, as the game does, and wakes it with one frame.
class LevelSceneFixture : public stackfall_test::RuntimeFixture {
protected:
    Stackfall::Level* LoadLevel(const std::string& sceneName);
    // The level definition's racers for the scene (the human included) and its bridge difficulty.
    int RacerCount(const std::string& sceneName) const;
    float Difficulty(const std::string& sceneName) const;

    Stackfall::LevelLayout layout;
};

}  // namespace level_test
