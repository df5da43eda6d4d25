/*
 * Drives racers by steering, by running to a target and by jumping, then checks speed, heading and
 * position after a counted number of steps. A command sets what the racer should do and Steps
 * carries it out, so expected values follow from the step length of 0.02 seconds. Grounded and
 * RunAtFullSpeed bring a racer to a known start. Where a loop places a new racer each round, it
 * destroys the old one first, since the next stands on the same spot.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/math/Mathf.h"
#include "RacerFixture.h"

namespace {

using engine::Vector3;
using Stackfall::PlayerCharacter;
using State = PlayerCharacter::CharaState;

class PlayerCharacterMovementTest : public stackfall_test::RacerFixture {
protected:
    // A racer standing on a floor, settled and grounded.
    PlayerCharacter* Grounded(const Vector3& feet = Vector3(0.0f, 0.1f, 0.0f)) {
        Slab();
        PlayerCharacter* racer = Racer(feet);
        // The feet start slightly above the floor, so the controller needs a few steps before it
        // reports contact.
        Steps(3);
        EXPECT_TRUE(racer->charaController->IsGrounded());
        return racer;
    }
    // Runs straight ahead at full speed for a second.
    void RunAtFullSpeed(PlayerCharacter* racer, float angle = 0.0f) {
        racer->MoveInDirection(angle, 1.0f);
        Steps(50);
        // Reaching 8 from rest takes 30 steps on the ground, so 50 leave 20 to spare. A failed
        // ASSERT returns from this helper alone; the calling test carries on.
        ASSERT_FLOAT_EQ(racer->curSpeed, 8.0f);
    }
};

TEST_F(PlayerCharacterMovementTest, OutsideRunningSteeringIsIgnoredAndRunningAgainStartsFromRest) {
    struct Case {
        const char* name;
        void (*enter)(PlayerCharacter*);
    };
    const Case cases[] = {
        {"celebrating", [](PlayerCharacter* r) { r->Celebrate(true); }},
        {"knocked down", [](PlayerCharacter* r) { r->state = State::KnockedDown; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerCharacter* racer = Grounded();
        RunAtFullSpeed(racer);
        c.enter(racer);
        // Taken after the state change, so it marks where steering stopped counting. Heading 90
        // points along +x, so a racer that still obeyed would leave this x; movement along z is
        // not judged.
        const Vector3 held = racer->GetWorldPos();
        racer->MoveInDirection(90.0f, 1.0f);
        Steps(20);
        EXPECT_NEAR(racer->worldAngle(), 0.0f, 1e-4f) << "did not turn";
        EXPECT_NEAR(racer->GetWorldPos().x, held.x, 1e-3f) << "did not run sideways";
        racer->EnterFreeRun();
        EXPECT_EQ(racer->state, State::Running);
        EXPECT_EQ(racer->curSpeed, 0.0f);
        engine::Object::DestroyImmediate(racer->gameObject());
    }
}

TEST_F(PlayerCharacterMovementTest, PowerWithinTheDeadZoneKeepsTheFacingButStillRunsAhead) {
    PlayerCharacter* racer = Grounded();
    // Exactly the dead zone's value, so this pins the boundary as belonging to the dead zone: the
    // angle of 90 is dropped while the power still speeds the racer up.
    racer->MoveInDirection(90.0f, PlayerCharacter::INPUT_DEADZONE);
    EXPECT_GT(racer->controlAnimSpeed, 0.0f);
    Steps(25);
    EXPECT_NEAR(racer->worldAngle(), 0.0f, 1e-4f);
    EXPECT_GT(racer->curSpeed, 1.0f);
    EXPECT_GT(racer->GetWorldPos().z, 0.5f) << "runs straight ahead";
    EXPECT_NEAR(racer->GetWorldPos().x, 0.0f, 1e-3f);

    racer->MoveInDirection(90.0f, 0.02f);
    Steps(1);
    EXPECT_GT(racer->worldAngle(), 0.0f) << "just above the dead zone it turns";
}

TEST_F(PlayerCharacterMovementTest, ReversingRunsTheNewWayAtOnceWhileTheBodyTurnsAtTheTurningSpeed) {
    PlayerCharacter* racer = Grounded();
    RunAtFullSpeed(racer);
    const Vector3 before = racer->GetWorldPos();
    racer->MoveInDirection(180.0f, 1.0f);
    Steps(1);
    // One step at 8 units per second covers 8 * 0.02 = 0.16 units, and all of it must point to -z
    // although the body has turned just 20 of its 180 degrees.
    const Vector3 moved = racer->GetWorldPos() - before;
    EXPECT_NEAR(moved.z, -8.0f * STEP, 1e-3f) << "the new way at once";
    EXPECT_NEAR(moved.x, 0.0f, 1e-3f);
    EXPECT_NEAR(std::fabs(racer->worldAngle()), 1000.0f * STEP, 1e-3f) << "20 degrees per step";
    EXPECT_FLOAT_EQ(racer->curSpeed, 8.0f) << "turning does not brake";
    // 180 degrees at 20 a step take nine steps, and one has already run. The absolute value is
    // compared because 180 and -180 are the same heading.
    Steps(8);
    EXPECT_NEAR(std::fabs(racer->worldAngle()), 180.0f, 1e-3f);
}

TEST_F(PlayerCharacterMovementTest, ATargetPassedBetweenStepsOrStartedInsideTheRadiusIsReached) {
    struct Case {
        const char* name;
        float targetZ;  // ahead of the racer's position when it is asked
    };
    // At 50 units per second a step covers 1 unit; the first target lies between two sampled positions.
    for (const Case& c : {Case{"passed between steps", 1.5f}, Case{"already within the threshold", 0.1f}}) {
        SCOPED_TRACE(c.name);
        PlayerCharacter* racer = Grounded();
        racer->runSpeed = 50.0f;
        racer->MoveInDirection(0.0f, 1.0f);
        Steps(40);
        ASSERT_FLOAT_EQ(racer->curSpeed, 50.0f);
        int reached = 0;
        // In the first case the racer stands 1 and then 2 units on after the next two steps, each
        // 0.5 short of or past the target and so outside the 0.2 radius; a test of the sampled
        // positions alone would miss it. In the second it starts about 0.11 away, already inside.
        const Vector3 target = racer->GetWorldPos() + Vector3(0.05f, 0.0f, c.targetZ);
        racer->RunToTarget(target, 1.0f, 0.2f, [&] {
            ++reached;
            racer->StopMoving();
        });
        // Runs on beyond the hit, so a callback fired a second time would push the count above 1.
        Steps(4);
        EXPECT_EQ(reached, 1);
        engine::Object::DestroyImmediate(racer->gameObject());
    }
}

TEST_F(PlayerCharacterMovementTest, AccelerationAndBrakingTakeTheirTimesOnTheGroundAndInTheAir) {
    struct Case {
        const char* name;
        bool grounded;
        float startSpeed;
        float power;
        int steps;  // to reach the end speed
        float endSpeed;
    };
    for (const Case& c : {Case{"accelerating on the ground", true, 0.0f, 1.0f, 30, 8.0f},
                          Case{"accelerating in the air", false, 0.0f, 1.0f, 75, 8.0f},
                          Case{"braking on the ground", true, 8.0f, 0.0f, 15, 0.0f}}) {
        SCOPED_TRACE(c.name);
        if (c.grounded) Slab();
        // The height of 500 keeps the air case off the ground for all of its 78 steps, about 1.6
        // seconds.
        PlayerCharacter* racer = Racer(Vector3(0.0f, c.grounded ? 0.1f : 500.0f, 0.0f));
        Steps(3);
        ASSERT_EQ(racer->charaController->IsGrounded(), c.grounded);
        // Written directly, so braking starts from full speed without a run-up.
        racer->curSpeed = c.startSpeed;
        racer->MoveInDirection(0.0f, c.power);
        Steps(c.steps - 1);
        // With an even change of speed, the last step is worth 8/30 = 0.27, 8/75 = 0.11 or 8/15 =
        // 0.53, so one step early each case is still clearly further off than 0.05.
        EXPECT_GT(std::fabs(racer->curSpeed - c.endSpeed), 0.05f) << "not there a step early";
        Steps(1);
        EXPECT_NEAR(racer->curSpeed, c.endSpeed, 1e-3f);
        engine::Object::DestroyImmediate(racer->gameObject());
    }
}

TEST_F(PlayerCharacterMovementTest, AJumpWithoutDurationEndsInItsFirstStepAtTheTarget) {
    // Zero and negative durations are both taken as no flight time. Jump still enters the Jumping
    // state, and the next step ends it on the target, turned to the landing angle of 90.
    for (float duration : {0.0f, -1.0f}) {
        SCOPED_TRACE(duration);
        PlayerCharacter* racer = Grounded();
        const Vector3 target(2.0f, 0.1f, 3.0f);
        racer->Jump(target, 90.0f, duration, nullptr, 0.5f, 0.0f, 0.1f, 100.0f, false);
        EXPECT_EQ(racer->state, State::Jumping);
        Steps(1);
        EXPECT_EQ(racer->state, State::Running) << "ended without a callback: free run";
        EXPECT_NEAR((racer->GetWorldPos() - target).magnitude(), 0.0f, 0.02f);
        EXPECT_NEAR(racer->worldAngle(), 90.0f, 1e-3f);
        engine::Object::DestroyImmediate(racer->gameObject());
    }
}

TEST_F(PlayerCharacterMovementTest, JumpWithSpeedNeverFliesSlowerThanTwo) {
    PlayerCharacter* racer = Grounded();
    const Vector3 target = racer->GetWorldPos() + Vector3(0.0f, 0.0f, 4.0f);
    struct Case {
        float speed;
        float duration;
    };
    // Speeds below 2, negative ones included, are raised to 2, so the 4 units take 4 / 2 = 2
    // seconds; a speed of 4 is kept and gives 1 second. No step runs between the cases, so the
    // distance stays 4, and the peak does not depend on the speed.
    for (const Case& c : {Case{0.5f, 2.0f}, Case{-3.0f, 2.0f}, Case{4.0f, 1.0f}}) {
        int landed = 0;
        racer->JumpWithSpeed(target, 0.0f, c.speed, [&] { ++landed; }, 0.5f, 0.0f, 0.1f, 100.0f, false);
        EXPECT_FLOAT_EQ(racer->jumpDuration, c.duration) << "speed " << c.speed;
        EXPECT_FLOAT_EQ(racer->jumpPeakOffset.y, 2.0f);
    }
}

TEST_F(PlayerCharacterMovementTest, BadSteeringValuesAreIgnoredAndNeverReachThePosition) {
    PlayerCharacter* racer = Grounded();
    // A good command goes first, so there is something to keep when the bad ones are refused.
    racer->MoveInDirection(90.0f, 1.0f);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    racer->MoveInDirection(nan, 1.0f);
    racer->MoveInDirection(0.0f, inf);
    racer->SetControlPower(nan);
    racer->ApplyWorldAngle(inf);
    racer->RunToTarget(Vector3(nan, 0.0f, 0.0f), 1.0f, 0.2f, nullptr);
    racer->RunToTarget(Vector3(1.0f, 0.0f, 1.0f), nan, 0.2f, nullptr);
    racer->TeleportTo(Vector3(0.0f, inf, 0.0f), 0.0f, 1.0f);
    racer->MoveObjectTo(Vector3(0.0f, 0.0f, -inf));
    racer->Jump(Vector3(nan, 0.0f, 0.0f), 0.0f, 1.0f, nullptr, 0.5f, 0.0f, 0.1f, 100.0f, false);
    // Still Directional means both RunToTarget calls were refused as a whole, not half applied;
    // the Running state checked below says the same of Jump.
    EXPECT_EQ(racer->movementType, PlayerCharacter::MovementType::Directional);
    EXPECT_EQ(racer->controlAngle, 90.0f) << "keeps its last command";
    EXPECT_EQ(racer->controlPower, 1.0f);
    EXPECT_EQ(racer->state, State::Running);
    // A NaN or infinity that had slipped into the steering would spread into the position within
    // these steps.
    Steps(30);
    const Vector3 pos = racer->GetWorldPos();
    EXPECT_TRUE(std::isfinite(pos.x) && std::isfinite(pos.y) && std::isfinite(pos.z));
    EXPECT_GT(pos.x, 1.0f) << "still runs the last good way";

    racer->RunToTarget(Vector3(0.0f, 0.0f, 50.0f), 1.0f, -1.0f, nullptr);
    // A negative radius is raised to 0 and the run itself accepted, unlike the non-finite values
    // above, which refuse the whole command.
    EXPECT_EQ(racer->controlTargetThreshold, 0.0f);
}

}  // namespace
