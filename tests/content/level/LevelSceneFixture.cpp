/*
 * Builds a level scene from the repository's content folder and hands the test its Level.
 * LoadLevel reads the layout into the fixture, registers the scenes, loads the named one and steps
 * a frame, turning layout and build errors into test failures. RacerCount and Difficulty look the
 * scene up in a game database that is read once and then shared.
 */
#include "LevelSceneFixture.h"

#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/level/LevelLayoutLoader.h"
#include "content/scenes/LevelScene.h"
#include "engine/core/SceneManager.h"
#include "game/data/GameDatabase.h"
#include "game/data/GameDatabaseLoader.h"
#include "game/level/Level.h"

namespace level_test {
namespace {

const Stackfall::GameDatabase& Database() {
    // The lambda runs on the first call only, so a failed read is reported once, in the test that
    // asked first, with only its first error.
    static Stackfall::GameDatabase database = [] {
        Stackfall::GameDatabase db;
        std::vector<std::string> errors;
        if (!Stackfall::GameDatabaseLoader::Load(ContentFolder() / "data", db, errors)) ADD_FAILURE() << (errors.empty() ? std::string() : errors.front());
        return db;
    }();
    return database;
}

const Stackfall::LevelDefinition* Definition(const std::string& sceneName) {
    for (const Stackfall::LevelDefinition& def : Database().levelDefinitions) {
        if (def.sceneName == sceneName) return &def;
    }
    return nullptr;
}

}  // namespace

std::filesystem::path ContentFolder() {
    const char* source = std::getenv("STACKFALL_SOURCE_DIR");
    // A variable that is set but empty counts as unset. The fallback climbs from the file through
    // level, content and tests to the root.
    const std::filesystem::path root = source && *source
                                           ? std::filesystem::path(source)
                                           : std::filesystem::path(__FILE__).parent_path().parent_path().parent_path().parent_path();
    return root / "content";
}

Stackfall::Level* LevelSceneFixture::LoadLevel(const std::string& sceneName) {
    std::vector<std::string> errors;
    Stackfall::LevelLayoutLoader::Load(Stackfall::LevelScene::LayoutFile(ContentFolder(), sceneName), layout, errors);
    for (const std::string& error : errors) ADD_FAILURE() << error;
    Stackfall::LevelScene::Register(ContentFolder());
    // Cleared before the load, so the errors reported below belong to this scene.
    Stackfall::LevelScene::ResetBuildErrors();
    engine::SceneManager::LoadScene(sceneName);
    Step(1, 0.02f);
    for (const std::string& error : Stackfall::LevelScene::buildErrors()) ADD_FAILURE() << error;
    return Stackfall::Level::main.Get();
}

int LevelSceneFixture::RacerCount(const std::string& sceneName) const {
    const Stackfall::LevelDefinition* def = Definition(sceneName);
    // The definition's players leave out the human, hence the extra one: three players give 4.
    return def ? static_cast<int>(def->players.size()) + 1 : 4;
}

float LevelSceneFixture::Difficulty(const std::string& sceneName) const {
    const Stackfall::LevelDefinition* def = Definition(sceneName);
    return def ? def->bridgeDifficulty : 0.5f;
}

}  // namespace level_test
