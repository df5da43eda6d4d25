/*
 * Tests the two ways a level carries a racer: a slide, whose sled takes one racer along a path,
 * and a trampoline, which throws a running racer to a target point. StartTransport moves a sled
 * from availableDrivers to usedDrivers and puts the racer in BeingTransported; the end of the
 * path, a reset, a knock-down or a death gives the sled back. SetUp() builds a slide with one sled
 * and counts its start and end events, so the cases can check that a ride ends exactly once.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/animation/BezierPath.h"
#include "game/level/AIWayPoint.h"
#include "game/level/Slide.h"
#include "game/level/SlideDriver.h"
#include "game/level/Trampoline.h"
#include "tests/game/level/LevelWorld.h"

namespace stackfall_test {
namespace {

using namespace Stackfall;
using engine::Vector3;
using State = PlayerCharacter::CharaState;

// A floor with a straight slide on it: the path runs 20 units along -z from the station, whose sled waits
// at its top.
class TransporterTest : public LevelWorld {
protected:
    static constexpr float PATH_LENGTH = 20.0f;

    void SetUp() override {
        BuildLevel();
        floor = AddFloor(2, 2);
        engine::GameObject* station = Make("Slide", floor->gameObject());
        station->transform()->SetPosition(Vector3(0.0f, 0.0f, 5.0f));
        slide = station->AddComponent<Slide>();
        engine::GameObject* pathObject = Make("Path", station);
        path = pathObject->AddComponent<engine::BezierPath>();
        // The four points lie on one line, so the curve is straight. With the station at z = 5, it
        // runs from z = 5 down to z = -15 in the world.
        path->SetControlPoints({Vector3(0.0f, 0.0f, 0.0f), Vector3(0.0f, 0.0f, -5.0f), Vector3(0.0f, 0.0f, -15.0f),
                                Vector3(0.0f, 0.0f, -PATH_LENGTH)});
        slide->spline = path;
        engine::GameObject* sled = Make("Sled", station);
        // This local position is the sled's resting place; later cases compare against it to see
        // that the sled went home.
        sled->transform()->SetLocalPosition(Vector3(0.0f, 0.2f, 0.0f));
        driver = sled->AddComponent<SlideDriver>();
        driver->onStart.Subscribe([this] { ++starts; });
        driver->onEnd.Subscribe([this] { ++ends; });
        racer = Racer(0, Vector3(0.0f, 0.0f, 5.0f));
        Start();
        // Rides are refused while this is false, so without it StartTransport would fail in the
        // cases below.
        level->matchInProgress = true;
    }

    // The path stays at x = 0, so the racer's world x is already its distance to the side.
    float SideOfPath() const { return racer->GetWorldPos().x; }

    LevelFloor* floor = nullptr;
    Slide* slide = nullptr;
    engine::BezierPath* path = nullptr;
    SlideDriver* driver = nullptr;
    PlayerCharacter* racer = nullptr;
    int starts = 0;
    int ends = 0;
};

TEST_F(TransporterTest, NoRideStartsOutsideARunningMatchOrOnASlideWithoutAPath) {
    level->matchInProgress = false;
    EXPECT_FALSE(slide->CanTransportPlayer(racer));
    EXPECT_FALSE(racer->StartTransport(slide));
    EXPECT_EQ(racer->state, State::Running);

    level->matchInProgress = true;
    slide->spline = nullptr;
    EXPECT_FALSE(slide->CanTransportPlayer(racer));
    // Entering the trigger has to be as harmless as asking first: no start event, and the sled is
    // still available.
    slide->OnPlayerTriggerEntry(racer);
    EXPECT_EQ(racer->state, State::Running);
    EXPECT_EQ(starts, 0);
    EXPECT_EQ(slide->availableDrivers.size(), 1u);

    slide->spline = path;
    EXPECT_TRUE(slide->CanTransportPlayer(racer));
    EXPECT_FALSE(slide->CanTransportPlayer(nullptr));
}

TEST_F(TransporterTest, AStillRacerStartsAtATenthOfTheSpeedAndAcceleratesAtTheSledsRate) {
    // Set before the ride, because the starting speed is worked out when it begins: a tenth of 20
    // is 2. After 50 steps at acceleration 2 it should be 2 + 2 * 50 * STEP, with a small
    // tolerance for summing up the steps.
    driver->slideSpeed = 20.0f;
    driver->accel = 2.0f;
    ASSERT_TRUE(racer->StartTransport(slide));
    EXPECT_EQ(racer->state, State::BeingTransported);
    EXPECT_EQ(racer->transportDriver.Get(), driver);
    EXPECT_EQ(slide->usedDrivers.size(), 1u);
    EXPECT_FALSE(slide->CanTransportPlayer(Racer(1))) << "one racer per sled";
    EXPECT_FLOAT_EQ(driver->curSpeed, 2.0f);
    Steps(50);
    EXPECT_NEAR(driver->curSpeed, 2.0f + 2.0f * 50 * STEP, 1e-3f);
}

TEST_F(TransporterTest, ARacerOffToTheSideRidesAsFarToTheSideAndIsLetGoOnTheFloorAtTheEnd) {
    // One unit down the slope from the station at z = 5 and half a unit to the side, so the ride
    // should begin at distance 1 with an offset of 0.5.
    racer->TeleportTo(Vector3(0.5f, 0.0f, 4.0f), 0.0f, 0.0f);
    ASSERT_TRUE(racer->StartTransport(slide));
    EXPECT_NEAR(driver->xOffset, 0.5f, 1e-4f);
    EXPECT_NEAR(driver->distance, 1.0f, 0.05f);
    // The offset is checked every 10 steps, for up to 200 steps. The state is tested before a
    // block of steps, so the last check may fall just after the racer was let go.
    for (int i = 0; i < 20 && racer->state == State::BeingTransported; ++i) {
        Steps(10);
        EXPECT_NEAR(SideOfPath(), 0.5f, 1e-3f) << "after " << (i + 1) * 10 << " steps";
    }
    // Gives a ride that outlasted the loop time to finish before the end state is checked.
    Steps(400);
    EXPECT_EQ(racer->state, State::Running);
    EXPECT_EQ(racer->transportDriver.Get(), nullptr);
    EXPECT_EQ(racer->transform()->parent(), level->transform());
    // The foot is at 5 - 20 = -15, so anything below -14 counts as there.
    EXPECT_LT(racer->GetWorldPos().z, 5.0f - PATH_LENGTH + 1.0f) << "let go at the foot of the slide";
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(slide->availableDrivers.size(), 1u);
    EXPECT_TRUE(slide->usedDrivers.empty());
    EXPECT_EQ(driver->transform()->localPosition(), Vector3(0.0f, 0.2f, 0.0f));
}

TEST_F(TransporterTest, AResetDuringARideEndsItOnceAndReturnsTheSledToItsPlace) {
    ASSERT_TRUE(racer->StartTransport(slide));
    Steps(30);
    ASSERT_EQ(racer->state, State::BeingTransported);
    // The reset reaches the ride from two sides, the station and the racer. Whichever comes second
    // must find nothing left to end, or the sled would be given back twice.
    level->ResetLevel();
    EXPECT_EQ(ends, 1) << "the station's reset and the racer's reset end one ride";
    EXPECT_EQ(racer->transportDriver.Get(), nullptr);
    EXPECT_EQ(racer->state, State::Running);
    EXPECT_NE(racer->transform()->parent(), driver->transform());
    EXPECT_EQ(driver->player.Get(), nullptr);
    EXPECT_EQ(driver->transform()->localPosition(), Vector3(0.0f, 0.2f, 0.0f));
    EXPECT_EQ(slide->availableDrivers.size(), 1u);
    EXPECT_TRUE(slide->usedDrivers.empty());

    // Both ways of ending a ride are called on an empty sled and must leave the count at 1.
    driver->OnEndTransport();
    driver->EndTransport();
    EXPECT_EQ(ends, 1) << "a sled carrying nobody ends nothing";
}

TEST_F(TransporterTest, AKnockDownOrADeathEndsTheRide) {
    for (const bool death : {false, true}) {
        SCOPED_TRACE(death ? "death" : "knock-down");
        // The second round reuses the sled and the racer of the first, so both are brought back to
        // a known state. The end count is cleared after the reset, so that only this round's ride
        // is counted.
        level->ResetLevel();
        level->matchInProgress = true;
        ends = 0;
        racer->TeleportTo(Vector3(0.0f, 0.0f, 5.0f), 0.0f, 0.0f);
        ASSERT_TRUE(racer->StartTransport(slide));
        Steps(5);
        if (death) {
            racer->OnDeath(0);
        } else {
            racer->KnockDown(nullptr);
            EXPECT_EQ(racer->state, State::KnockedDown);
        }
        EXPECT_EQ(ends, 1);
        EXPECT_EQ(racer->transportDriver.Get(), nullptr);
        EXPECT_NE(racer->transform()->parent(), driver->transform());
        // The sled is free again even though the ride was cut short, so the next racer can use it.
        EXPECT_EQ(slide->availableDrivers.size(), 1u);
    }
}

TEST_F(TransporterTest, ATrampolineLaunchesOnlyAFreeRunningRacerOntoItsTarget) {
    engine::GameObject* pad = Make("Trampoline", floor->gameObject());
    auto* tramp = pad->AddComponent<Trampoline>();
    engine::GameObject* landing = Make("Target", floor->gameObject());
    landing->transform()->SetPosition(Vector3(0.0f, 1.0f, 12.0f));
    landing->transform()->SetEulerAngles(Vector3(0.0f, 90.0f, 0.0f));
    tramp->targetPoint = landing->AddComponent<AIWayPoint>();
    int launches = 0;
    tramp->onLaunch.Subscribe([&] { ++launches; });

    // Being carried and being knocked down are tried in one go. The knock-down also ends the ride,
    // so the second entry tests a racer that is off the sled.
    ASSERT_TRUE(racer->StartTransport(slide));
    tramp->OnPlayerTriggerEntry(racer);
    racer->KnockDown(nullptr);
    tramp->OnPlayerTriggerEntry(racer);
    EXPECT_EQ(launches, 0) << "transported, then knocked down";

    // Back to running by hand, with no wait for the racer to get up.
    racer->EnterFreeRun();
    tramp->OnPlayerTriggerEntry(racer);
    EXPECT_EQ(launches, 1);
    EXPECT_EQ(racer->state, State::Jumping);
    tramp->OnPlayerTriggerEntry(racer);
    EXPECT_EQ(launches, 1) << "in the air";
    // Long enough for the flight to end: the racer must then stand on the target to within a
    // thousandth of a unit and be running again.
    Steps(200);
    EXPECT_LT((racer->GetWorldPos() - Vector3(0.0f, 1.0f, 12.0f)).magnitude(), 1e-3f);
    EXPECT_EQ(racer->state, State::Running);

    // Without a target there is nowhere to throw the racer, and the call has to report that by
    // returning false.
    tramp->targetPoint = nullptr;
    EXPECT_FALSE(racer->UseTrampoline(tramp));
}

}  // namespace
}  // namespace stackfall_test
