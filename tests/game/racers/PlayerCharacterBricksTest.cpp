/*
 * Checks how a racer gains, carries, lays and loses bricks in a world with a level and a ten-step
 * bridge. Some tests let physics steps drive the racer into bricks or up the bridge; others set
 * its bridge fields and call the pick-up or bridge update directly, so that one exact situation is
 * tested. Results are read from the racer's counters, the factions of the built steps and the
 * calls its recording commander wrote down. StartMatch comes after the racers have joined the
 * world and before they are given bricks.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/physics/Physics.h"
#include "RacerFixture.h"
#include "support/AllocationCounter.h"

namespace {

using engine::Vector3;
using Stackfall::Brick;
using Stackfall::Bridge;
using Stackfall::PlayerCharacter;

class PlayerCharacterBricksTest : public stackfall_test::RacerFixture {
protected:
    PlayerCharacterBricksTest() { world = BuildWorld(); }

    // A loose brick of the level, spawned where it lies.
    Brick* WorldBrick(const Vector3& pos, int faction) {
        Brick* b = world.level->CreateBrick();
        b->transform()->SetPosition(pos);
        b->OnSpawn(faction, world.level->GetFactionColor(faction), nullptr);
        return b;
    }
    // Lists built steps only, so comparing with a vector checks how many steps stand as well as
    // whose they are: {0, 0, 0} means exactly three, all of faction 0.
    std::vector<int> StepFactions() {
        std::vector<int> out;
        for (int i = 0; i < world.bridge->builtStepCount(); ++i) out.push_back(world.bridge->GetStep(i)->factionId());
        return out;
    }
    // Stands the racer on the bridge at step `step` facing `yaw` (0 is up the bridge), and lets the bridge run.
    void StandOnStep(PlayerCharacter* racer, int step, float yaw) {
        racer->TeleportTo(world.bridge->GetStepWorldPos(step), yaw, 0.0f);
        // The bridge is updated by hand and no physics step runs, so the racer stays exactly where
        // it was put.
        world.bridge->BridgeUpdate();
    }

    World world;
};

TEST_F(PlayerCharacterBricksTest, AFullRacerPicksUpNothingAndOnlyItsOwnColourOtherwise) {
    PlayerCharacter* racer = WorldRacer(world, Vector3(0.0f, 0.1f, -5.0f), 1);
    StartMatch(world);
    // One short of the full 30, so the first brick of its own colour fills the stack and the
    // second finds no room.
    racer->SetBrickNumber(29);
    Brick* own[] = {WorldBrick(Vector3(0.1f, 0.1f, -5.0f), 1), WorldBrick(Vector3(-0.1f, 0.1f, -5.0f), 1)};
    Brick* foreign = WorldBrick(Vector3(0.0f, 0.1f, -5.1f), 2);
    Steps(3);
    EXPECT_EQ(racer->bricksTotalCount(), 30);
    int stillLoose = 0;
    // Which of the two bricks is taken first depends on contact order, so the test counts what is
    // left and names neither.
    for (Brick* b : own) stillLoose += b->state() == Brick::BrickState::Loose;
    EXPECT_EQ(stillLoose, 1) << "the full racer leaves the other on the floor";
    EXPECT_EQ(foreign->state(), Brick::BrickState::Loose);
    // The racer goes on standing among the bricks, which shows that the limit holds over repeated
    // contact too.
    Steps(20);
    EXPECT_EQ(racer->bricksTotalCount(), 30);
}

TEST_F(PlayerCharacterBricksTest, PastSeveralStepsInOneUpdateItLaysOneBrickOnEachUntilTheStackIsEmpty) {
    PlayerCharacter* racer = WorldRacer(world, Vector3(0.0f, 0.1f, -2.0f), 0);
    StartMatch(world);
    racer->SetBrickNumber(3);
    racer->EnterBridge(world.bridge);
    // Steps 0 to 5 are in reach in a single update, six steps for three bricks. Laying has to
    // start at the lowest and stop after step 2.
    racer->bridgeStep = 0;
    racer->bridgeStepInFront = 5;
    racer->UpdateBridge(world.bridge, true);
    EXPECT_EQ(CommanderOf(racer)->putDownSteps, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(racer->bricksTotalCount(), 0);
    EXPECT_EQ(racer->bricksPutDownCount, 3);
    EXPECT_EQ(StepFactions(), (std::vector<int>{0, 0, 0}));
    // The reach is remembered in full, up to 5, although the bricks ran out at step 2.
    EXPECT_EQ(racer->bridgeStepPrev, 0);
    EXPECT_EQ(racer->bridgeStepInFrontPrev, 5);
}

TEST_F(PlayerCharacterBricksTest, ARacerRunsUpBuildingWithItsBricksAndStopsAtItsWallWhenTheyAreGone) {
    PlayerCharacter* racer = WorldRacer(world, Vector3(0.0f, 0.1f, -3.0f), 0);
    StartMatch(world);
    racer->SetBrickNumber(4);
    Steps(3);
    racer->MoveInDirection(0.0f, 1.0f);
    // Long enough to use up all four bricks and then keep pushing against the end of what was
    // built.
    Steps(150);
    EXPECT_TRUE(racer->isOnBridge());
    EXPECT_EQ(racer->bricksTotalCount(), 0);
    EXPECT_EQ(StepFactions(), (std::vector<int>{0, 0, 0, 0}));
    EXPECT_LT(racer->GetWorldPos().z, 4.0f) << "held at the start of step 4";
    EXPECT_GT(racer->GetWorldPos().z, 2.5f) << "walked up its own steps";
}

TEST_F(PlayerCharacterBricksTest, TwoCarriersReachingForOneForeignStepLeaveItUntilTheOtherMovesOn) {
    world.bridge->BuildAllSteps(2, world.level->GetFactionColor(2));
    PlayerCharacter* a = WorldRacer(world, Vector3(0.0f, 0.1f, -2.0f), 0, "A");
    PlayerCharacter* b = WorldRacer(world, Vector3(1.0f, 0.1f, -2.0f), 1, "B");
    StartMatch(world);
    world.bridge->BuildAllSteps(2, world.level->GetFactionColor(2));
    // Both carriers are given the same reach, steps 1 and 2, with bricks to spare, so only the
    // other's presence can hold them back.
    for (PlayerCharacter* r : {a, b}) {
        r->SetBrickNumber(5);
        r->EnterBridge(world.bridge);
        r->bridgeStep = 1;
        r->bridgeStepInFront = 2;
    }
    a->UpdateBridge(world.bridge, true);
    b->UpdateBridge(world.bridge, true);
    // All ten steps still belong to faction 2: neither the first nor the second update repainted
    // anything.
    EXPECT_EQ(StepFactions(), (std::vector<int>(10, 2)));
    // Moving b's reach to steps 4 and 5 leaves 1 and 2 to a alone. Its next update repaints both
    // and its stack goes from 5 to 3.
    b->bridgeStep = 4;
    b->bridgeStepInFront = 5;
    a->UpdateBridge(world.bridge, true);
    EXPECT_EQ(StepFactions()[1], 0);
    EXPECT_EQ(StepFactions()[2], 0);
    EXPECT_EQ(a->bricksTotalCount(), 3);
}

TEST_F(PlayerCharacterBricksTest, WalkingDownOverForeignStepsRepaintsThemOneByOne) {
    PlayerCharacter* racer = WorldRacer(world, Vector3(0.0f, 0.1f, -2.0f), 0);
    StartMatch(world);
    world.bridge->BuildAllSteps(1, world.level->GetFactionColor(1));
    racer->SetBrickNumber(10);
    racer->EnterBridge(world.bridge);
    // Goes from the top down, facing 180 degrees. Standing on step 7, for example, steps 7 to 9
    // are already faction 0 and steps 0 to 6 still faction 1.
    for (int step = 9; step >= 0; --step) {
        StandOnStep(racer, step, 180.0f);
        const std::vector<int> factions = StepFactions();
        for (int i = 0; i < 10; ++i) ASSERT_EQ(factions[i], i >= step ? 0 : 1) << "standing on " << step;
    }
    // Ten bricks for ten steps: an empty stack shows that no step was paid for twice.
    EXPECT_EQ(racer->bricksTotalCount(), 0);
    EXPECT_EQ(racer->bricksPutDownCount, 10);
}

TEST_F(PlayerCharacterBricksTest, ExplodedBricksAreGreyForAnyoneAndCountAsStolenForAnotherFaction) {
    PlayerCharacter* loser = WorldRacer(world, Vector3(0.0f, 0.1f, -5.0f), 0, "Loser");
    PlayerCharacter* thief = WorldRacer(world, Vector3(0.0f, 0.1f, -15.0f), 1, "Thief");
    StartMatch(world);
    loser->SetBrickNumber(3);
    std::vector<Brick*> dropped;
    // The pointers are taken before the explosion, because afterwards the stack is empty and the
    // bricks could no longer be found through the racer.
    for (const auto& b : loser->bricksCollected) dropped.push_back(b.Get());
    loser->ExplodeBricks(3, true);
    EXPECT_EQ(loser->bricksTotalCount(), 0);
    for (Brick* b : dropped) {
        EXPECT_TRUE(b->isNeutral());
        EXPECT_TRUE(b->IsPickable(1) == false) << "not before its inactivity time";
    }
    // Waits out the inactivity time. The thief stands ten units away, so it picks up nothing until
    // PickupBrick is called for it.
    Steps(100);
    for (Brick* b : dropped) {
        EXPECT_TRUE(b->IsPickable(1));
        // The thief is of faction 1 and the bricks came from faction 0, so each of the three
        // counts both as picked up and as stolen.
        const bool picked = thief->PickupBrick(b, false);
        EXPECT_TRUE(picked);
    }
    EXPECT_EQ(thief->bricksStolenCount, 3);
    EXPECT_EQ(thief->bricksPickedUpCount, 3);
}

TEST_F(PlayerCharacterBricksTest, LeavingOneOfTwoOverlappingBridgeTriggersKeepsTheRacerOnTheBridge) {
    PlayerCharacter* racer = WorldRacer(world, Vector3(0.0f, 0.1f, -5.0f), 0);
    StartMatch(world);
    racer->EnterBridgeTrigger(world.bridge);
    // The second entry only raises the count; the racer leaves when the count is back at zero. The
    // commander therefore hears one enter and one exit for two of each.
    racer->EnterBridgeTrigger(world.bridge);
    EXPECT_EQ(racer->bridgeTriggerCount, 2);
    racer->ExitBridgeTrigger(world.bridge);
    EXPECT_TRUE(racer->isOnBridge());
    racer->ExitBridgeTrigger(world.bridge);
    EXPECT_FALSE(racer->isOnBridge());
    EXPECT_EQ(CommanderOf(racer)->events, (std::vector<std::string>{"enter", "exit"}));
    EXPECT_TRUE(world.bridge->playersOnBoard.empty());
}

TEST_F(PlayerCharacterBricksTest, SetBrickNumberClampsToTheStacksRange) {
    PlayerCharacter* racer = WorldRacer(world, Vector3(0.0f, 0.1f, -5.0f), 0);
    StartMatch(world);
    struct Case {
        int asked;
        int carried;
    };
    // Each request starts from the previous result, 0 to 30 to 12 to 0 to 7, so growing, shrinking
    // and both clamps are covered in one run.
    for (const Case& c : {Case{1000, 30}, Case{12, 12}, Case{-5, 0}, Case{7, 7}}) {
        racer->SetBrickNumber(c.asked);
        EXPECT_EQ(racer->bricksTotalCount(), c.carried) << "asked " << c.asked;
    }
    racer->brickCapacity = -3;
    racer->SetBrickNumber(10);
    EXPECT_EQ(racer->bricksTotalCount(), 0) << "a negative capacity holds nothing";
}

TEST_F(PlayerCharacterBricksTest, WithoutABrickTemplateFreeBricksAddNothing) {
    engine::GameObject* root = Make("Bare");
    // The level is added while its object is inactive, so by the time the object wakes the
    // component is already in place, with no brick template set.
    root->SetActive(false);
    auto* bare = root->AddComponent<Stackfall::Level>();
    root->SetActive(true);
    PlayerCharacter* racer = Racer(Vector3(0.0f, 0.1f, -5.0f));
    racer->AssignToLevel(bare);
    racer->AddFreeBricks(5);
    // Asking for an exact number ends at zero as well, and has to return although the count can
    // never be reached.
    racer->SetBrickNumber(5);
    EXPECT_EQ(racer->bricksTotalCount(), 0);
}

TEST_F(PlayerCharacterBricksTest, TheCameraTargetRisesOneBrickForEveryTwoCarried) {
    PlayerCharacter* racer = WorldRacer(world, Vector3(0.0f, 0.1f, -5.0f), 0);
    StartMatch(world);
    Steps(3);
    const float root = racer->GetWorldPos().y;
    for (int n = 0; n <= 5; ++n) {
        racer->SetBrickNumber(n);
        // The halving is done in integers, so an odd brick adds nothing: 4 and 5 bricks both raise
        // the target by 0.2.
        EXPECT_NEAR(racer->GetCameraTarget()->position().y, root + 0.1f * float(n / 2), 1e-5f) << n << " bricks";
    }
}

TEST_F(PlayerCharacterBricksTest, ThePickUpPitchRisesBrickByBrick) {
    PlayerCharacter* racer = WorldRacer(world, Vector3(0.0f, 0.1f, -5.0f), 0);
    racer->isLocalPlayer = true;
    racer->audioSource = racer->gameObject()->AddComponent<engine::AudioSource>();
    StartMatch(world);
    float previous = 1.0f;
    for (int i = 1; i <= 4; ++i) {
        // The brick lies far from the racer, so only the direct PickupBrick call can collect it
        // and each pass adds exactly one.
        Brick* b = WorldBrick(Vector3(0.0f, 0.1f, -20.0f), 0);
        b->pickupSounds = {Clip("pick")};
        ASSERT_TRUE(racer->PickupBrick(b, false));
        const float pitch = racer->audioSource->pitch;
        // The pitch grows by a thirtieth per brick carried: the first gives about 1.033, the
        // fourth about 1.133.
        EXPECT_NEAR(pitch, 1.0f + float(i) / 30.0f, 1e-5f) << "brick " << i;
        EXPECT_GT(pitch, previous);
        previous = pitch;
    }
}

TEST_F(PlayerCharacterBricksTest, EightRacersCollectingAllocateNothingPerStepOnceWarm) {
    std::vector<PlayerCharacter*> racers;
    for (int f = 0; f < 8; ++f) racers.push_back(WorldRacer(world, Vector3(-7.0f + 2.0f * f, 0.1f, -19.0f), f));
    StartMatch(world);
    // A round of collecting: each racer runs through a row of its own bricks.
    auto round = [&](int steps) {
        for (int f = 0; f < 8; ++f) {
            PlayerCharacter* r = racers[size_t(f)];
            // Emptying the stack makes both rounds start alike, and keeps the total at the end
            // down to what the last round collected.
            r->RemoveAllBricks();
            r->TeleportTo(Vector3(-7.0f + 2.0f * f, 0.1f, -19.0f), 0.0f, 1.0f);
            for (int k = 0; k < 6; ++k) WorldBrick(Vector3(-7.0f + 2.0f * f, 0.1f, -17.0f + 2.0f * k), f);
            r->MoveInDirection(0.0f, 1.0f);
        }
        // Teleports and new bricks take effect in these two steps, before the counter exists, so
        // set-up work is not charged to the running.
        Steps(2);
        stackfall_test::AllocationCounter counter;
        Steps(steps);
        return counter.count();
    };
    (void)round(100);
    // The first round lets pools and buffers grow to the size they need; only the second,
    // identical one has to be free of allocations.
    const int64_t allocations = round(100);
    EXPECT_EQ(allocations, 0);
    int carried = 0;
    for (PlayerCharacter* r : racers) carried += r->bricksTotalCount();
    // Guards against an empty success: racers that picked up nothing would pass the allocation
    // check too.
    EXPECT_EQ(carried, 8 * 6) << "they did collect while counted";
}

}  // namespace
