/*
 * Feeds small hand-written layouts to the level scene builder and checks what it builds and what
 * it reports. Each test writes its text as Level42.json in a temporary content folder through
 * LoadLayout, which registers the folder, loads the scene and steps one frame. The tests then read
 * the build errors and the main Level, so faulty entries can be told apart from the ones that must
 * survive. A text that can't be parsed has to leave a loaded scene without objects.
 */
#include "content/scenes/LevelScene.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "game/level/GameLayers.h"
#include "game/level/BombObstacle.h"
#include "game/level/Bridge.h"
#include "game/level/DeathZone.h"
#include "game/level/FinishZone.h"
#include "game/level/PickableMagnet.h"
#include "game/level/Podium.h"
#include "game/level/PodiumPlace.h"
#include "game/level/SlowDownObstacle.h"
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
    {"name": "Top", "tier": 0, "position": [0, 2, 21], "size": [10, 1, 10],
     "zones": [{"kind": "finish", "position": [0, 0, 2]}]}
  ]
})";

// One of each item on the first floor, a second token of a type no power-up has, and a kill method no
// zone has.
constexpr const char* FAULTY_ITEMS = R"({
  "floors": [
    {"name": "Start", "tier": 1, "position": [0, 0, 0], "size": [12, 1, 12],
     "brickGrids": [{"columns": 6, "rows": 4}],
     "spawnPoints": [{"playerId": 0, "position": [0, -4]}],
     "obstacles": [{"kind": "bomb", "position": [4, 0, -4]}, {"kind": "slowDown", "position": [-4, 0, -4]}],
     "pickables": [{"kind": "magnet", "position": [4, 0, 4]}, {"kind": "powerUp", "position": [-4, 0, 4], "fields": {"powerUpType": 7}}],
     "zones": [{"kind": "death", "position": [5, 0, 0], "fields": {"size": [1, 1, 2], "killMethod": 8}},
               {"kind": "death", "position": [-5, 0, 0], "fields": {"size": [1, 1, 2], "killMethod": 5}}],
     "bridges": [{"name": "A", "target": "Top", "steps": 20, "start": [0, 6], "length": 10, "rise": 2}]},
    {"name": "Top", "tier": 0, "position": [0, 2, 21], "size": [10, 1, 10],
     "zones": [{"kind": "finish", "position": [0, 0, 2]}]}
  ],
  "zones": [{"kind": "death", "position": [0, -10, 0], "fields": {"size": [100, 3, 100], "killMethod": 2}}],
  "podium": {"position": [8, 2, 21], "heading": -90,
             "places": [{"placeNum": 0, "position": [0, 1.2, 0]}, {"placeNum": 1, "position": [1.6, 0.8, 0]},
                        {"placeNum": 2, "position": [-1.6, 0.5, 0]}]}
})";

// Each test gets its own temporary folder, so the layout of one is never read by another.
class LevelSceneTest : public stackfall_test::RuntimeFixture {
protected:
    // Registers the scenes of a content folder holding one layout, and loads it.
    void LoadLayout(const std::string& text) {
        fs::create_directories(dir.path() / "data" / "scenes");
        // The stream is a temporary that closes at the end of this statement, so the whole text is
        // on disk before the scene is registered and loaded.
        std::ofstream(dir.path() / "data" / "scenes" / "Level42.json") << text;
        Stackfall::LevelScene::Register(dir.path());
        // The error list is shared by all scenes and outlives a test. Without the reset, the exact
        // error counts below would include errors from earlier loads.
        Stackfall::LevelScene::ResetBuildErrors();
        engine::SceneManager::LoadScene("Level42");
        // One frame has to pass before the tests look at the level and its components.
        Step(1);
    }

    stackfall_test::TempDir dir;
};

TEST_F(LevelSceneTest, AFaultyItemIsLoggedAndLeftOutWhileTheRestIsBuilt) {
    LoadLayout(ONE_FAULTY_BRIDGE);
    // An assertion rather than an expectation, because the next check indexes the first error.
    ASSERT_EQ(Stackfall::LevelScene::buildErrors().size(), 1u);
    // Bridge B is the second entry, so its index is 1, and its 500 steps exceed the limit of 100.
    // The message has to name the file, the path to the field and the allowed range.
    EXPECT_NE(Stackfall::LevelScene::buildErrors()[0].find("Level42.json: floors[0].bridges[1].steps: must be 2 to 100"),
              std::string::npos);
    EXPECT_TRUE(log.Contains("floors[0].bridges[1].steps"));
    Stackfall::Level* level = Stackfall::Level::main.Get();
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->levelFloors.size(), 2u);
    // Bridge A alone remains, which makes index 0 valid for the name check.
    ASSERT_EQ(level->bridges.size(), 1u);
    EXPECT_EQ(level->bridges[0]->gameObject()->name(), "Bridge-A");
    // The tier tells the two floors apart: Start has 1 and Top has 0.
    EXPECT_EQ(level->startingFloor->tier, 1);
}

TEST_F(LevelSceneTest, FaultyItemsAreLeftOutAndTheLevelStillLoadsWithTheRest) {
    using namespace Stackfall;
    LoadLayout(FAULTY_ITEMS);
    const std::vector<std::string>& errors = LevelScene::buildErrors();
    // The two faults are the token with type 7 and the death zone with kill method 5. The checks
    // below expect them in that order, pickables before zones.
    ASSERT_EQ(errors.size(), 2u) << errors[0];
    EXPECT_NE(errors[0].find("floors[0].pickables[1].fields.powerUpType: must be 0 to 3"), std::string::npos);
    EXPECT_NE(errors[1].find("floors[0].zones[1].fields.killMethod"), std::string::npos);
    Level* level = Level::main.Get();
    ASSERT_NE(level, nullptr);
    LevelFloor* start = level->startingFloor.Get();
    ASSERT_NE(start, nullptr);
    ASSERT_EQ(start->obstacles.size(), 2u);
    EXPECT_NE(start->GetComponentInChildren<BombObstacle>(true), nullptr);
    EXPECT_NE(start->GetComponentInChildren<SlowDownObstacle>(true), nullptr);
    // The magnet is the only token left, since the faulty one is dropped rather than given a
    // default type.
    ASSERT_EQ(start->pickablePowerUps.size(), 1u);
    EXPECT_NE(dynamic_cast<PickableMagnet*>(start->pickablePowerUps[0].Get()), nullptr);
    EXPECT_EQ(start->pickablePowerUps[0]->powerUpType, PowerUpType::Magnet);
    EXPECT_TRUE(start->pickablePowerUps[0]->localPlayerOnly);
    const auto zones = level->GetComponentsInChildren<DeathZone>(true);
    // The layout asks for three death zones, two on the first floor and one for the whole level.
    // Leaving out the faulty one makes two.
    ASSERT_EQ(zones.size(), 2u);
    int burned = 0, fall = 0;
    for (const DeathZone* zone : zones) {
        // Each comparison adds 0 or 1, so the totals show that the two remaining zones have
        // different kill methods.
        burned += zone->killMethod == UI::KillScreen::KillMethod::Burned;
        fall += zone->killMethod == UI::KillScreen::KillMethod::Fall;
    }
    EXPECT_EQ(burned, 1);
    EXPECT_EQ(fall, 1);
    ASSERT_EQ(level->levelFloors.size(), 2u);
    int finals = 0;
    // Start must not count as final, so the sum over both floors is 1.
    for (const auto& floor : level->levelFloors) finals += floor->isFinalFloor();
    EXPECT_EQ(finals, 1);
    EXPECT_EQ(level->GetComponentsInChildren<FinishZone>(true).size(), 1u);
    const Podium* podium = level->GetComponentInChildren<Podium>(true);
    ASSERT_NE(podium, nullptr);
    ASSERT_TRUE(podium->podiumCam);
    // The podium's camera has to exist from the start but stay disabled after loading.
    EXPECT_FALSE(podium->podiumCam->enabled());
    EXPECT_EQ(podium->GetComponentsInChildren<PodiumPlace>(true).size(), 3u);
    // The shop's preview may run over this level: the level's cameras never draw its layer.
    engine::Camera* view = engine::Camera::main();
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(view->SeesLayer(GameLayers::SKIN_PREVIEW));
    // Seeing the racer layer shows that the mask leaves out the preview layer rather than
    // everything.
    EXPECT_TRUE(view->SeesLayer(GameLayers::RACER));
    EXPECT_FALSE(podium->podiumCam->SeesLayer(GameLayers::SKIN_PREVIEW));
}

TEST_F(LevelSceneTest, AFileThatDoesNotParseBuildsAnEmptyScene) {
    // The text breaks off inside the first floor, so there is no complete item to keep.
    LoadLayout("{ \"floors\": [ {");
    ASSERT_EQ(Stackfall::LevelScene::buildErrors().size(), 1u);
    EXPECT_FALSE(Stackfall::Level::main);
    engine::Scene* scene = engine::SceneManager::GetSceneByName("Level42");
    // The scene itself still has to exist: a parse error empties it but doesn't stop it from
    // loading.
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->rootCount(), 0);
}

}  // namespace
