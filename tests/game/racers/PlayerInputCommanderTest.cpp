/*
 * Checks how stick and keys turn into the heading and power a racer is told to run with, above all
 * how a push near a bridge's direction snaps to it. Steer takes a stick vector and passes a
 * command to the linked racer, which the tests read back without running steps, except in the
 * camera test. The commander remembers the last push and whether it snapped, so the order of Steer
 * calls matters, and a centred stick in between starts afresh.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "RacerFixture.h"
#include "engine/input/InputSystem.h"
#include "engine/input/KeyCode.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/render/Camera.h"
#include "framework/math/MathUtils.h"
#include "game/racers/PlayerAICommander.h"
#include "game/racers/PlayerInputCommander.h"

namespace stackfall_test {
namespace {

using engine::Vector2;
using engine::Vector3;
using OrvexGameUtils::MathUtils;
using Stackfall::PlayerCharacter;
using Stackfall::PlayerInputCommander;

// The bridge runs up at this heading, so a snap is told apart from the stick's own direction.
constexpr float BRIDGE_HEADING = 30.0f;

// A stick pushed `offAxis` degrees clockwise of straight up the bridge (with no camera, the world's north).
Vector2 Stick(float offAxis, float tilt = 1.0f) {
    // Headings run clockwise from north, so sine goes to x and cosine to y: heading 0 gives (0, 1)
    // and heading 90 gives (1, 0).
    const float a = (BRIDGE_HEADING + offAxis) * engine::Mathf::Deg2Rad;
    return Vector2(std::sin(a), std::cos(a)) * tilt;
}

class PlayerInputCommanderTest : public RacerFixture {
protected:
    void SetUp() override {
        world = BuildWorld();
        world.bridge->transform()->SetRotation(engine::Quaternion::Euler(0.0f, BRIDGE_HEADING, 0.0f));
        racer = Racer(Vector3(0.0f, 0.0f, -5.0f));
        racer->AssignToLevel(world.level);
        commander = racer->MakeLocalPlayer();
        // Set directly, because steering is ignored while no match is in progress.
        world.level->matchInProgress = true;
    }
    void OnBridge() {
        racer->EnterBridge(world.bridge);
        // Placed by hand, as no steps run in the snapping tests to carry the racer up the bridge.
        racer->bridgeStep = 2;
    }
    // How far the commanded heading is from straight up the bridge (0..180).
    float OffAxis() const { return MathUtils::AngleAbsDelta(racer->controlAngle, BRIDGE_HEADING); }

    World world;
    PlayerCharacter* racer = nullptr;
    PlayerInputCommander* commander = nullptr;
};

TEST_F(PlayerInputCommanderTest, TheHumanIsLinkedToAnEnabledInputCommander) {
    EXPECT_TRUE(racer->isLocalPlayer);
    EXPECT_EQ(racer->commander.Get(), commander);
    EXPECT_EQ(commander->player.Get(), racer);
    commander->SetEnabled(false);
    // Asking again gives back the same component, switched on, and not a second one.
    EXPECT_EQ(racer->MakeLocalPlayer(), commander);
    EXPECT_TRUE(commander->enabled());
    Stackfall::PlayerAICommander* ai = racer->MakeAIControllerPlayer();
    EXPECT_FALSE(racer->isLocalPlayer);
    EXPECT_EQ(racer->commander.Get(), ai);
    EXPECT_FALSE(commander->player) << "the stick is unlinked when the computer takes over";
}

TEST_F(PlayerInputCommanderTest, OffTheBridgeTheStickIsTheDirectionAndASmallPushStillRuns) {
    commander->Steer(Stick(20.0f, 0.05f));
    EXPECT_NEAR(OffAxis(), 20.0f, 1e-3f);
    EXPECT_NEAR(racer->controlPower, 0.05f, 1e-5f) << "above the racer's own dead zone";
    EXPECT_EQ(commander->joyTiltPrev, 0.0f) << "but centred for the stick's raw angle";
    // 0.005 falls below the racer's dead zone as well, so this push stops it, where 0.05 still
    // ran.
    commander->Steer(Vector2(0.005f, 0.0f));
    EXPECT_EQ(racer->controlPower, 0.0f);
}

TEST_F(PlayerInputCommanderTest, PushingWithinTwentyFiveDegreesOfTheBridgeSnapsUpOrDownIt) {
    OnBridge();
    struct Case {
        float offAxis;
        float expectedOffAxis;
        bool snapped;
    };
    // Up the bridge is 0 and down is 180, each catching pushes up to 25 degrees away on either
    // side. So 170 is 10 from down and -160 is 20 from down, and both snap; 30 is too far from up,
    // and 120 is 60 from down, so both keep the stick's own direction.
    const Case cases[] = {{20.0f, 0.0f, true}, {-24.0f, 0.0f, true}, {30.0f, 30.0f, false},
                          {170.0f, 180.0f, true}, {-160.0f, 180.0f, true}, {120.0f, 120.0f, false}};
    for (const Case& c : cases) {
        commander->Steer(Vector2(0.0f, 0.0f));  // centred in between: each push is checked afresh
        commander->Steer(Stick(c.offAxis));
        EXPECT_NEAR(OffAxis(), c.expectedOffAxis, 1e-3f) << c.offAxis;
        EXPECT_EQ(commander->wasSnappedToBridge, c.snapped) << c.offAxis;
        if (c.snapped) {
            EXPECT_EQ(commander->movingForwardOnTheBridge, c.expectedOffAxis == 0.0f) << c.offAxis;
        }
    }
}

TEST_F(PlayerInputCommanderTest, ASnapHoldsUntilTheStickTurnsThirtyFiveDegreesFromWhereItBegan) {
    OnBridge();
    commander->Steer(Stick(20.0f));
    ASSERT_TRUE(commander->wasSnappedToBridge);
    // The snap began at 20, so offsets 25 to 50 are at most 30 away and it holds. Each push
    // differs from the one before by just 5, so measuring from the previous push instead of the
    // start would never reach 35 and never let go.
    for (float off = 25.0f; off < 55.0f; off += 5.0f) {
        commander->Steer(Stick(off));
        EXPECT_NEAR(OffAxis(), 0.0f, 1e-3f) << off;
    }
    commander->Steer(Stick(55.0f));  // 35 from the start: checked again, against 15, and let go
    EXPECT_FALSE(commander->wasSnappedToBridge);
    EXPECT_NEAR(OffAxis(), 55.0f, 1e-3f);
}

TEST_F(PlayerInputCommanderTest, ASmallPushOrAReleaseChecksTheSnapAgainAtOnce) {
    OnBridge();
    commander->Steer(Stick(20.0f));
    // 25 degrees from where the snap began, which is under 35, so it is not checked again.
    commander->Steer(Stick(45.0f));
    ASSERT_NEAR(OffAxis(), 0.0f, 1e-3f) << "held roughly steady, the snap holds";
    commander->Steer(Vector2(0.0f, 0.0f));
    commander->Steer(Stick(45.0f));
    EXPECT_NEAR(OffAxis(), 45.0f, 1e-3f) << "released and pushed again";

    // After a release the limit is 25 again, so the first small push at 20 snaps. The second is
    // checked at once, now against the tighter 15 for a push that is already snapped, and lets go.
    commander->Steer(Vector2(0.0f, 0.0f));
    commander->Steer(Stick(20.0f, 0.05f));
    ASSERT_TRUE(commander->wasSnappedToBridge);
    commander->Steer(Stick(20.0f, 0.05f));
    EXPECT_FALSE(commander->wasSnappedToBridge) << "a small push counts as centred, so 20 is checked against 15";
}

TEST_F(PlayerInputCommanderTest, DisablingStopsTheRacerAndAnUnlinkedCommanderStopsNobody) {
    commander->Steer(Stick(0.0f));
    ASSERT_GT(racer->controlPower, 0.0f);
    commander->SetEnabled(false);
    EXPECT_EQ(racer->controlPower, 0.0f);
    // The remembered angle is cleared as well, so a later push after enabling is not measured
    // against an old one.
    EXPECT_EQ(commander->joyRawAnglePrev, 0.0f);

    commander->SetEnabled(true);
    // Handing over to the computer unlinks the stick, so disabling it afterwards must leave the
    // power of 1 set by the next command alone.
    Stackfall::PlayerAICommander* ai = racer->MakeAIControllerPlayer();
    racer->MoveInDirection(90.0f, 1.0f);
    commander->SetEnabled(false);
    EXPECT_EQ(racer->controlPower, 1.0f) << "the racer is steered by another commander now";
    EXPECT_EQ(racer->commander.Get(), ai);

    auto* loose = Make("Loose")->AddComponent<PlayerInputCommander>();
    loose->SetEnabled(false);  // linked to no racer: nothing to stop
    EXPECT_FALSE(loose->player);
}

TEST_F(PlayerInputCommanderTest, OutsideARunningMatchTheStickIsIgnored) {
    commander->Steer(Stick(0.0f));
    world.level->matchInProgress = false;
    commander->Steer(Stick(90.0f, 0.5f));
    EXPECT_NEAR(OffAxis(), 0.0f, 1e-3f);
    EXPECT_EQ(racer->controlPower, 1.0f);
    // A command the commander did not give. If it sent its own last one again, the power would
    // return to 1, so 0.25 shows that it sends nothing.
    racer->MoveInDirection(0.0f, 0.25f);
    commander->Steer(Stick(90.0f));
    EXPECT_EQ(racer->controlPower, 0.25f) << "the racer keeps its last command";
}

TEST_F(PlayerInputCommanderTest, WHeldRunsTheHumanAwayFromTheCamera) {
    engine::GameObject* camObject = Make("Camera");
    // The tag marks this as the main camera; without one the stick's up would mean the world's
    // north.
    camObject->SetTag(engine::Camera::MAIN_CAMERA_TAG);
    camObject->AddComponent<engine::Camera>();
    // Looking east and down at the racer from its west.
    camObject->transform()->SetPosition(Vector3(-10.0f, 6.0f, 0.0f));
    // A yaw of 90 makes forward +x, and the downward tilt must not count. The racer stands at z =
    // -5 and the camera at z = 0, so running along the line from camera to racer would drift in z;
    // the check on z shows that the camera's heading is used.
    camObject->transform()->SetRotation(engine::Quaternion::Euler(30.0f, 90.0f, 0.0f));
    const Vector3 start = racer->GetWorldPos();
    engine::InputSystem::Current().QueueKey(engine::KeyCode::W, true);
    // 60 steps are 1.2 seconds, enough to reach full speed and run well beyond the 3 units asked
    // for.
    Steps(60);
    engine::InputSystem::Current().QueueKey(engine::KeyCode::W, false);
    const Vector3 moved = racer->GetWorldPos() - start;
    EXPECT_GT(moved.x, 3.0f);
    EXPECT_NEAR(moved.z, 0.0f, 0.05f);
}

}  // namespace
}  // namespace stackfall_test
