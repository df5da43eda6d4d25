/*
 * Runs the same checks on each of the 15 repository levels. They cover bridge walls and paths, the
 * items expected of each map, the bricks on the starting floor, and whether a racer can physically
 * cross each bridge. For the crossing, MakeRacerBody builds a capsule with a Walker, WalkAcross
 * prepares a bridge and gives the Walker its route, and the physics steps carry the body until it
 * arrives or time runs out. LoadLevel must come first in each test, as it supplies both the Level
 * and the layout.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "LevelSceneFixture.h"
#include "content/level/LevelContentCheck.h"
#include "engine/core/GameObject.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "framework/character/CharaController.h"
#include "game/data/GameConstants.h"
#include "game/level/AIWayPoint.h"
#include "game/level/Brick.h"
#include "game/level/BrickSpawnPoint.h"
#include "game/level/Bridge.h"
#include "game/level/BridgeGate.h"
#include "game/level/GameLayers.h"
#include "game/level/Level.h"
#include "game/level/DeathZone.h"
#include "game/level/FinishZone.h"
#include "game/level/LevelFloor.h"
#include "game/level/PickablePowerUp.h"
#include "game/level/Podium.h"
#include "game/level/PodiumPlace.h"

namespace {

using engine::Vector3;
using Stackfall::Bridge;
using Stackfall::Level;

constexpr float STEP = 0.02f;  // one physics step a frame

// Pads to two digits, so 7 gives Level07 and 12 gives Level12.
std::string SceneName(int index) {
    return (index < 10 ? "Level0" : "Level") + std::to_string(index);
}

// A racer's body as the racer templates make it, walked towards a list of points by its controller.
class Walker : public engine::Cloneable<Walker, engine::Behaviour> {
public:
    // Units per second. With STEP at 0.02 the body moves at most 0.1 units in one physics step.
    static constexpr float SPEED = 5.0f;
    engine::Ref<OrvexGameUtils::CharaController> controller;
    std::vector<Vector3> route;
    // Index of the point being walked to. It has to go back to 0 whenever the route is replaced.
    size_t next = 0;

    // Sets this step's motion first and then runs the controller's own update, so the motion is
    // used in the same step. Points closer than 0.4 units are skipped, several in one step if need
    // be, but the last one stays the goal. With an empty route the controller still updates, just
    // without a new motion.
    void FixedUpdate() override {
        OrvexGameUtils::CharaController* c = controller.Get();
        if (!c) return;
        while (next + 1 < route.size() && Flat(route[next] - c->worldPos()).magnitude() < 0.4f) ++next;
        if (next < route.size()) {
            Vector3 to = Flat(route[next] - c->worldPos());
            const float step = SPEED * STEP;
            // Near the goal the motion is cut to the distance left, so the body doesn't overshoot
            // and swing back. At 0.06 units away it moves 0.06, not 0.1.
            c->SetMotorDelta(to.magnitude() > step ? to.normalized() * step : to);
        }
        c->InternalFixedUpdate();
    }

    // Drops the height, so the rise of a bridge affects neither the distance to a point nor the
    // walking speed.
    static Vector3 Flat(const Vector3& v) { return {v.x, 0.0f, v.z}; }
};

class LevelScenesTest : public level_test::LevelSceneFixture, public ::testing::WithParamInterface<int> {
protected:
    // Must run before WalkAcross, which uses the capsule and walker stored here without checking
    // them.
    OrvexGameUtils::CharaController* MakeRacerBody() {
        engine::GameObject* go = Make("TestRacer");
        go->SetLayer(Stackfall::GameLayers::RACER);
        auto* body = go->AddComponent<engine::Rigidbody>();
        body->SetUseGravity(false);
        // Keeps contacts with steps and walls from tipping the capsule over.
        body->SetFreezeRotation(true);
        capsule = go->AddComponent<engine::CapsuleCollider>();
        capsule->SetRadius(0.35f);
        capsule->SetHeight(1.8f);
        // Half the height of 1.8, which puts the capsule's lowest point at the object's origin.
        // Positions of the body are therefore positions of its feet.
        capsule->SetCenter({0.0f, 0.9f, 0.0f});
        auto* controller = go->AddComponent<OrvexGameUtils::CharaController>();
        controller->groundLayerMask = Stackfall::GameLayers::GROUND_MASK;
        walker = go->AddComponent<Walker>();
        walker->controller = controller;
        return controller;
    }

    // Builds every step for faction 0, opens the way through the gate and walks the body from the entrance
    // along the steps to the exit; true when it stands there on the target floor.
    bool WalkAcross(Bridge* bridge, OrvexGameUtils::CharaController* body, std::string& where) {
        // The same bridge is walked several times with different step counts, so each walk starts
        // from a reset bridge and builds its steps anew.
        bridge->OnLevelReset();
        bridge->BuildAllSteps(0, {1.0f, 0.0f, 0.0f, 1.0f});
        if (bridge->exitGate && bridge->exitGate->gateBlockingCollider)
            bridge->exitGate->gateBlockingCollider->SetEnabled(false);
        for (Bridge::FactionBlockState& wall : bridge->factionBlocks) {
            // The last argument is true for the walls of other factions and false for faction 0's
            // own. The walk thus passes the others' walls but still has to get along with the
            // builder's.
            if (wall.collider) engine::Physics::IgnoreCollision(wall.collider.Get(), capsule.Get(), wall.factionId != 0);
        }
        const Vector3 exit = bridge->GetExitWaypointPos();
        walker->route.clear();
        // The route has one point for each step plus the exit, so 20 steps give 21 points. It is
        // read from the bridge now because positions depend on the current step count.
        for (int i = 0; i < bridge->maxSteps; ++i) walker->route.push_back(bridge->GetStepWorldPos(i));
        walker->route.push_back(exit);
        walker->next = 0;
        // Starts slightly above the entrance so the capsule doesn't begin inside the floor.
        // Velocity left from the previous walk is cleared, and the transforms are synced so
        // physics knows the new place before the first step.
        body->TeleportTo(bridge->GetEntranceWaypointPos() + Vector3(0.0f, 0.05f, 0.0f));
        body->ZeroVelocity(true, true, true);
        engine::Physics::SyncTransforms();
        // The time allowed grows with the bridge: 20 steps give 450 physics steps, or 9 seconds,
        // enough for 45 units at full speed.
        const int limit = 250 + bridge->maxSteps * 10;
        for (int i = 0; i < limit; ++i) {
            Step(1, STEP);
            const Vector3 at = body->worldPos();
            // Height is checked apart from the flat distance, so a body that has dropped below the
            // exit doesn't count as arrived.
            if (Walker::Flat(at - exit).magnitude() < 0.45f && std::fabs(at.y - exit.y) < 0.3f) return true;
        }
        const Vector3 at = body->worldPos();
        where = "stopped at (" + std::to_string(at.x) + ", " + std::to_string(at.y) + ", " + std::to_string(at.z) +
                ") short of (" + std::to_string(exit.x) + ", " + std::to_string(exit.y) + ", " + std::to_string(exit.z) +
                "), " + std::to_string(bridge->maxSteps) + " steps";
        return false;
    }

    engine::Ref<engine::CapsuleCollider> capsule;
    engine::Ref<Walker> walker;
};

TEST_P(LevelScenesTest, LoadsWithWallsOnEveryBridgeAndCompletePathsToTheFinish) {
    const std::string scene = SceneName(GetParam());
    Level* level = LoadLevel(scene);
    ASSERT_NE(level, nullptr);
    ASSERT_FALSE(level->bridges.empty());
    for (const engine::Ref<Bridge>& bridge : level->bridges) {
        ASSERT_TRUE(bridge);
        int walls = 0;
        // Counts the walls that have a collider. A faction entry without one leaves the sum short
        // of FACTION_COUNT.
        for (const Bridge::FactionBlockState& wall : bridge->factionBlocks) walls += static_cast<bool>(wall.collider);
        EXPECT_EQ(walls, Bridge::FACTION_COUNT) << bridge->gameObject()->name();
    }
    std::vector<std::string> problems;
    // The check compares the built level with the layout that LoadLevel stored in the fixture, for
    // the number of racers in this scene.
    Stackfall::LevelContentCheck(layout, RacerCount(scene)).Run(level, problems);
    for (const std::string& p : problems) ADD_FAILURE() << p;
}

// What a match needs to end and what each map brings: a podium with its camera and three places, one final
// floor with its finish zone, the drop under everything; more obstacles, tokens and deadly zones map by map.
TEST_P(LevelScenesTest, LoadsWithItsPodiumFinishZoneFallVolumeAndTheItemsOfItsMap) {
    using namespace Stackfall;
    const int number = GetParam();
    Level* level = LoadLevel(SceneName(number));
    ASSERT_NE(level, nullptr);
    const Podium* podium = level->GetComponentInChildren<Podium>(true);
    ASSERT_NE(podium, nullptr);
    EXPECT_TRUE(podium->podiumCam);
    EXPECT_EQ(podium->GetComponentsInChildren<PodiumPlace>(true).size(), 3u);
    int finals = 0;
    int obstacles = 0;
    int tokens = 0;
    std::set<PowerUpType> types;
    for (const engine::Ref<LevelFloor>& floor : level->levelFloors) {
        // A floor counts only if it is final and its zone really is a FinishZone, so a final floor
        // without one fails the check below.
        finals += floor->isFinalFloor() && dynamic_cast<FinishZone*>(floor->finishZone.Get()) != nullptr;
        obstacles += static_cast<int>(floor->obstacles.size());
        tokens += static_cast<int>(floor->pickablePowerUps.size());
        for (const auto& token : floor->pickablePowerUps) types.insert(token->powerUpType);
    }
    EXPECT_EQ(finals, 1);
    std::map<UI::KillScreen::KillMethod, int> zones;
    // Indexing the map creates missing entries as 0, so a kill method with no zones can be
    // compared below like the others.
    for (const DeathZone* zone : level->GetComponentsInChildren<DeathZone>(true)) ++zones[zone->killMethod];
    EXPECT_EQ(zones[UI::KillScreen::KillMethod::Fall], 1);
    // Five levels to a map by integer division: 1 to 5 give map 1, 6 to 10 give 2 and 11 to 15
    // give 3.
    const int map = (number - 1) / 5 + 1;
    if (map == 1) {
        // Levels 1 and 2 have no obstacles or tokens at all; levels 3 to 5 may have two of both
        // kinds together.
        EXPECT_LE(obstacles + tokens, number >= 3 ? 2 : 0);
        EXPECT_EQ(zones[UI::KillScreen::KillMethod::Drowning], 0);
    } else {
        // Maps 2 and 3 both need at least one zone that drowns.
        EXPECT_GE(zones[UI::KillScreen::KillMethod::Drowning], 1);
    }
    if (map == 2) {
        EXPECT_GE(obstacles, 2);
        EXPECT_LE(obstacles, 4);
        EXPECT_GE(tokens, 2);
        EXPECT_LE(tokens, 4);
    }
    if (map == 3) {
        EXPECT_GE(obstacles, 4);
        EXPECT_GE(tokens, 4);
        EXPECT_TRUE(types.count(PowerUpType::Lock));
        EXPECT_TRUE(types.count(PowerUpType::Magnet));
        EXPECT_GE(zones[UI::KillScreen::KillMethod::Burned], 1);
    }
}

TEST_P(LevelScenesTest, OpenedOnItsOwnItShowsEveryFactionsBricksOnTheStartingFloor) {
    const std::string scene = SceneName(GetParam());
    Level* level = LoadLevel(scene);
    ASSERT_NE(level, nullptr);
    ASSERT_TRUE(level->startingFloor);
    std::set<int> factions;
    int full = 0;
    for (const engine::Ref<Stackfall::BrickSpawnPoint>& point : level->startingFloor->brickSpawnPoints) {
        // Empty points are skipped here and show up as a shortfall in the count below.
        if (point && point->brick) {
            ++full;
            factions.insert(point->brick->factionId());
        }
    }
    EXPECT_EQ(full, level->startingFloor->brickSpawnPointCount());
    // The set holds each faction once, so this fails if a racer has no bricks or if bricks belong
    // to a faction beyond the racers.
    EXPECT_EQ(static_cast<int>(factions.size()), RacerCount(scene));
}

TEST_P(LevelScenesTest, EveryBridgeCarriesARacerFromEntranceToExitAtAuthoredReadjustedAndShortestCounts) {
    const std::string scene = SceneName(GetParam());
    Level* level = LoadLevel(scene);
    ASSERT_NE(level, nullptr);
    // One body serves all the walks, since WalkAcross puts it back at an entrance each time.
    OrvexGameUtils::CharaController* body = MakeRacerBody();
    Step(1, STEP);
    std::string where;
    for (const engine::Ref<Bridge>& bridge : level->bridges) {
        EXPECT_TRUE(WalkAcross(bridge.Get(), body, where)) << bridge->gameObject()->name() << " authored: " << where;
    }
    // The authored counts are walked before this. WalkAcross reads maxSteps afresh, so its route
    // and time limit follow whatever count a bridge has now.
    Stackfall::LevelContentCheck::ReadjustedCounts(level, RacerCount(scene), Difficulty(scene));
    for (const engine::Ref<Bridge>& bridge : level->bridges) {
        EXPECT_TRUE(WalkAcross(bridge.Get(), body, where)) << bridge->gameObject()->name() << " readjusted: " << where;
    }
    // The shortest a readjustment can make any bridge: its steepest steps.
    for (const engine::Ref<Bridge>& bridge : level->bridges) {
        // This changes the bridge's own step count, so the pass comes last. The assertion confirms
        // that the shortest count was really taken before the walk is judged.
        bridge->ReadjustDifficulty(Stackfall::GameConstants::minBridgeLen, 0);
        ASSERT_EQ(bridge->maxSteps, Stackfall::GameConstants::minBridgeLen);
        EXPECT_TRUE(WalkAcross(bridge.Get(), body, where)) << bridge->gameObject()->name() << " shortest: " << where;
    }
}

// The end of the range is excluded, so the levels are 1 to 15. The scene name becomes the test's
// suffix, which shows the failing level directly.
INSTANTIATE_TEST_SUITE_P(Levels, LevelScenesTest, ::testing::Range(1, 16),
                         [](const ::testing::TestParamInfo<int>& info) { return SceneName(info.param); });

}  // namespace
