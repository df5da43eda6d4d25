/*
 * Plays whole demo scenes and checks what comes of them: bricks collected, a bridge built, the
 * camera following, and no allocations during physics steps. Each test loads a scene through the
 * fixture and reaches racers and level through the scene's driver object. The scripted commander
 * steers the demo racer, so the tests mostly let time pass and read counters and phases. The crowd
 * scene is warmed up before its allocations are measured.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "content/racers/RacerCrowdScene.h"
#include "content/racers/RacerDemoDriver.h"
#include "content/racers/RacerDemoScene.h"
#include "content/racers/ScriptedCommander.h"
#include "engine/core/SceneManager.h"
#include "engine/math/Mathf.h"
#include "game/level/Bridge.h"
#include "game/level/BridgeStep.h"
#include "game/level/Level.h"
#include "game/level/LevelFloor.h"
#include "game/racers/PlayerCamera.h"
#include "support/AllocationCounter.h"
#include "RacerFixture.h"

namespace {

using Stackfall::PlayerCharacter;
using Stackfall::RacerDemoDriver;

class RacerDemoTest : public stackfall_test::RacerFixture {
public:
    // Steps one frame after loading, before searching for the driver. Returns null if the scene
    // has none, which callers must assert against.
    RacerDemoDriver* Load(const char* scene) {
        engine::SceneManager::LoadScene(scene);
        Step(1);
        return engine::GameObject::FindObjectOfType<RacerDemoDriver>();
    }
    // Converts at 60 frames per second and drops any fraction of a frame: 0.5 becomes 30 frames
    // and 1.5 becomes 90.
    void Seconds(float seconds) { Step(static_cast<int>(seconds * 60.0f)); }
};

// The camera's goal for a stack: one unit further per unit of stack above the lowest height, and a field
// of view widening over the range of heights.
void ExpectCameraFollowsTheStack(const Stackfall::PlayerCamera& camera, const PlayerCharacter& racer) {
    const float h = racer.BrickHeight() * static_cast<float>(racer.bricksTotalCount());
    // The floor of 1 on the divisor prevents a division by zero when both heights are equal. With
    // heights 1 to 5 and a stack of 3, k is 2/4 = 0.5, so the field of view is halfway and the
    // distance is distanceMin + 2, unless distanceMax cuts it off.
    const float k = engine::Mathf::Clamp01((h - camera.minBrickStackHeight) /
                                           std::max(1.0f, camera.maxBrickStackHeight - camera.minBrickStackHeight));
    const float distance = std::clamp(camera.distanceMin + std::max(0.0f, h - camera.minBrickStackHeight),
                                      camera.distanceMin, camera.distanceMax);
    const float fov = camera.fovMin + (camera.fovMax - camera.fovMin) * k;
    EXPECT_NEAR(camera.curDist, distance, 1e-3f);
    EXPECT_NEAR(camera.cam->fieldOfView, fov, 1e-3f);
    const engine::Vector3 expected =
        racer.transform()->position() + camera.curRot * engine::Vector3(0.0f, 0.0f, -distance);
    EXPECT_LT((camera.transform()->position() - expected).magnitude(), 1e-2f);
}

TEST_F(RacerDemoTest, TheDemoRacerCollectsItsBricksAndBuildsTheBridgeInItsColour) {
    RacerDemoDriver* driver = Load(Stackfall::RacerDemoScene::NAME);
    ASSERT_NE(driver, nullptr);
    ASSERT_TRUE(driver->started());
    ASSERT_EQ(driver->racers.size(), 1u);
    PlayerCharacter* racer = driver->racers[0].Get();
    ASSERT_NE(racer, nullptr);
    Stackfall::Level* level = driver->level.Get();
    EXPECT_TRUE(level->matchInProgress);
    ASSERT_FALSE(level->bridges.empty());
    Stackfall::PlayerCamera* camera = level->playerCam.Get();
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->targetPlayer.Get(), racer);

    int mostCarried = 0;
    for (int second = 0; second < 30; ++second) {
        Seconds(1.0f);
        // The peak is kept because building uses up the stack, which may well be empty at the end.
        // Sampling once a second can miss a higher moment in between.
        mostCarried = std::max(mostCarried, racer->bricksTotalCount());
    }
    EXPECT_GE(racer->bricksPickedUpCount, 8);
    EXPECT_GT(mostCarried, 0);
    Stackfall::Bridge* bridge = level->bridges[0].Get();
    int ownSteps = 0;
    for (int i = 0; i < bridge->builtStepCount(); ++i) {
        // Skips missing steps and those of another faction, so only steps in the racer's own
        // colour count towards the six.
        if (Stackfall::BridgeStep* step = bridge->GetStep(i); step && step->factionId() == racer->factionId) ++ownSteps;
    }
    EXPECT_GE(ownSteps, 6);
    // Must come before the comparison, which holds the camera to its goal within thousandths and
    // leaves no room for a camera still catching up.
    camera->SnapToTarget();
    ExpectCameraFollowsTheStack(*camera, *racer);
}

// Four bricks a trip: up the bridge until the stack runs out, back down to collect, and up again, until
// the bridge is built and the racer has crossed to the floor it leads to.
TEST_F(RacerDemoTest, TheScriptComesBackDownForMoreBricksUntilTheBridgeIsBuilt) {
    RacerDemoDriver* driver = Load(Stackfall::RacerDemoScene::NAME);
    ASSERT_NE(driver, nullptr);
    PlayerCharacter* racer = driver->racers[0].Get();
    auto* script = racer->GetComponent<Stackfall::ScriptedCommander>();
    ASSERT_NE(script, nullptr);
    script->bricksToCollect = 4;
    Stackfall::Level* level = driver->level.Get();
    Stackfall::Bridge* bridge = level->bridges[0].Get();
    using Phase = Stackfall::ScriptedCommander::Phase;
    // Seeded with the current phase, so back() is valid in the first frame and the starting phase
    // is part of the record.
    std::vector<Phase> phases = {script->phase()};
    // Runs until the racer stands on another floor, or for 2400 frames, which is 40 seconds, so a
    // stuck script ends in failed checks rather than an endless loop.
    for (int frame = 0; frame < 60 * 40 && racer->levelFloor.Get() == level->startingFloor.Get(); ++frame) {
        Step();
        if (phases.back() != script->phase()) phases.push_back(script->phase());
    }
    const std::vector<Phase> twoTrips = {Phase::Collecting, Phase::ToEntrance, Phase::Climbing, Phase::Descending,
                                         Phase::Collecting, Phase::ToEntrance, Phase::Climbing};
    // std::equal reads as many phases as twoTrips holds, so the list must be at least that long.
    // Only the beginning is compared, which leaves further trips open.
    ASSERT_GE(phases.size(), twoTrips.size());
    EXPECT_TRUE(std::equal(twoTrips.begin(), twoTrips.end(), phases.begin()));
    EXPECT_EQ(bridge->builtStepCount(), bridge->maxSteps);
    EXPECT_EQ(racer->bridgesCompletedCount, 1);
    EXPECT_NE(racer->levelFloor.Get(), level->startingFloor.Get());
}

TEST_F(RacerDemoTest, EightRacersCollectingAllocateNothingPerPhysicsStepOnceWarm) {
    RacerDemoDriver* driver = Load(Stackfall::RacerCrowdScene::NAME);
    ASSERT_NE(driver, nullptr);
    ASSERT_EQ(driver->racers.size(), 8u);
    Seconds(0.5f);
    Stackfall::RacerCrowdScene::WarmUp(*driver);
    Seconds(1.5f);
    int before = 0;
    for (const auto& racer : driver->racers) before += racer->bricksTotalCount();
    int64_t allocations = 0;
    {
        // The counter lives only in this block and its value is copied out before the block ends,
        // which keeps the brick totals and the checks out of the count.
        stackfall_test::AllocationCounter counter;
        Steps(100);
        allocations = counter.count();
    }
    int after = 0;
    for (const auto& racer : driver->racers) after += racer->bricksTotalCount();
    // Guards against an empty result: if the racers stood still, zero allocations would prove
    // little. With 20 bricks before, at least 29 are needed after.
    EXPECT_GT(after, before + 8);  // they were collecting all along
    EXPECT_EQ(allocations, 0);
}

}  // namespace
