#include "content/scenes/LevelScene.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/core/SceneManager.h"
#include "game/level/Bridge.h"
#include "game/level/Level.h"
#include "game/level/LevelFloor.h"
#include "support/RuntimeFixture.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

// Two floors; the first has a sound bridge and one with too many steps.
constexpr const char* ONE_FAULTY_BRIDGE = R"({
  "floors": [
    {"name": "Start", "tier": 1, "position": [0, 0, 0], "size": [12, 1, 12],
     "brickGrids": [{"columns": 6, "rows": 4}],
     "spawnPoints": [{"playerId": 0, "position": [0, -4]}],
     "bridges": [{"name": "A", "target": "Top", "steps": 20, "start": [-3, 6], "length": 10, "rise": 2},
                 {"name": "B", "target": "Top", "steps": 500, "start": [3, 6], "length": 10, "rise": 2}]},
    {"name": "Top", "tier": 0, "position": [0, 2, 21], "size": [10, 1, 10]}
  ],
  "finish": {"floor": "Top", "position": [0, 2]}
})";

class LevelSceneTest : public stackfall_test::RuntimeFixture {
protected:
    // Registers the scenes of a content folder holding one layout, and loads it.
    void LoadLayout(const std::string& text) {
        fs::create_directories(dir.path() / "data" / "scenes");
        std::ofstream(dir.path() / "data" / "scenes" / "Level42.json") << text;
        Stackfall::LevelScene::Register(dir.path());
        Stackfall::LevelScene::ResetBuildErrors();
        engine::SceneManager::LoadScene("Level42");
        Step(1);
    }

    stackfall_test::TempDir dir;
};

TEST_F(LevelSceneTest, AFaultyItemIsLoggedAndLeftOutWhileTheRestIsBuilt) {
    LoadLayout(ONE_FAULTY_BRIDGE);
    ASSERT_EQ(Stackfall::LevelScene::buildErrors().size(), 1u);
    EXPECT_NE(Stackfall::LevelScene::buildErrors()[0].find("Level42.json: floors[0].bridges[1].steps: must be 2 to 100"),
              std::string::npos);
    EXPECT_TRUE(log.Contains("floors[0].bridges[1].steps"));
    Stackfall::Level* level = Stackfall::Level::main.Get();
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->levelFloors.size(), 2u);
    ASSERT_EQ(level->bridges.size(), 1u);
    EXPECT_EQ(level->bridges[0]->gameObject()->name(), "Bridge-A");
    EXPECT_EQ(level->startingFloor->tier, 1);
}

TEST_F(LevelSceneTest, AFileThatDoesNotParseBuildsAnEmptyScene) {
    LoadLayout("{ \"floors\": [ {");
    ASSERT_EQ(Stackfall::LevelScene::buildErrors().size(), 1u);
    EXPECT_FALSE(Stackfall::Level::main);
    engine::Scene* scene = engine::SceneManager::GetSceneByName("Level42");
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->rootCount(), 0);
}

}  // namespace
