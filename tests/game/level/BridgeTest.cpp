/*
 * Exercises a bridge from its geometry to its rules: who may lay or take over a step, where the
 * faction walls stand, when the exit gate opens, and how the bridge's length is fitted to the
 * racers. World builds two floors joined by a 15-unit bridge and starts the match; tests that must
 * change something before Start build their own level instead. OnStep and Build set up a situation
 * directly, without simulated movement. CanPutDownBrick answers whether laying is allowed, while
 * PutDownBrick lays the step and triggers wall, gate and floor changes.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "LevelWorld.h"
#include "engine/animation/BezierPath.h"
#include "engine/audio/AudioClip.h"
#include "engine/physics/Physics.h"

namespace stackfall_test {
namespace {

using namespace Stackfall;
using engine::Vector3;
using BuildResult = Bridge::BuildResult;

// Whether a world point lies inside a box collider, in the box's own (possibly tilted) frame.
bool InsideBox(const engine::BoxCollider* box, const Vector3& point) {
    // Removing the centre after the inverse transform leaves an offset that can be compared with
    // the half sizes axis by axis, even for a tilted box. Points on the surface count as inside.
    Vector3 local = box->transform()->InverseTransformPoint(point) - box->center();
    Vector3 half = box->size() * 0.5f;
    return std::fabs(local.x) <= half.x && std::fabs(local.y) <= half.y && std::fabs(local.z) <= half.z;
}

class BridgeTest : public LevelWorld {
protected:
    // A floor with a straight bridge of `steps` over 15 units to a second floor; the match runs.
    Bridge* World(int steps = 6, int racerCount = 2) {
        BuildLevel();
        floor = AddFloor(5, 2);
        upper = AddFloor(1, 1, Vector3(0.0f, 0.0f, 20.0f), 0);
        bridge = AddBridge(floor, steps, 15.0f, 0.0f, upper);
        Start();
        // The racers queue at z = -3, -4 and so on, before the bridge's start at z = 0, so none of
        // them stands on a step until a test puts it there.
        for (int i = 0; i < racerCount; ++i) Racer(i, Vector3(0.0f, 0.0f, -3.0f - i));
        level->matchInProgress = true;
        return bridge;
    }
    // Puts a racer on the bridge over the given step and the step ahead of it.
    void OnStep(PlayerCharacter* racer, int step, int ahead) {
        // Entering happens once per racer, so a test can call this repeatedly to move it. The step
        // numbers are plain writes, and walls that depend on them need UpdateFactionBlocks
        // afterwards.
        if (racer->bridge != bridge) racer->EnterBridge(bridge);
        racer->bridgeStep = step;
        racer->bridgeStepInFront = ahead;
    }
    void Build(PlayerCharacter* racer, int count) {
        // The index is read anew each time because laying raises the count, so the steps are
        // appended after the existing ones, whoever owns those. PutDownBrick does not ask for
        // bricks in hand, so the racer may be empty.
        for (int i = 0; i < count; ++i) bridge->PutDownBrick(racer, nullptr, bridge->builtStepCount());
    }
    Vector3 WallPos(int faction) const {
        return bridge->factionBlocks[static_cast<size_t>(faction)].collider->transform()->localPosition();
    }
    bool WallStands(int faction) const { return bridge->factionBlocks[static_cast<size_t>(faction)].collider->enabled(); }

    LevelFloor* floor = nullptr;
    LevelFloor* upper = nullptr;
    Bridge* bridge = nullptr;
};

TEST_F(BridgeTest, NothingIsLaidWithoutBricksOrOutsideTheMatch) {
    World();
    PlayerCharacter* racer = racers[0];
    OnStep(racer, 0, 0);
    // The range runs one past both ends, from -1 to maxSteps, so invalid indices are covered
    // together with the real ones.
    for (int step = -1; step <= bridge->maxSteps; ++step)
        EXPECT_EQ(bridge->CanPutDownBrick(racer, step), BuildResult::None) << "step " << step;
    GiveBricks(racer, 3);
    EXPECT_EQ(bridge->CanPutDownBrick(racer, 0), BuildResult::Build);
    EXPECT_EQ(bridge->CanPutDownBrick(racer, 1), BuildResult::None) << "only the next step can be added";
    level->matchInProgress = false;
    EXPECT_EQ(bridge->CanPutDownBrick(racer, 0), BuildResult::None);
}

TEST_F(BridgeTest, LocksProtectBuiltStepsOnlyWhileTheirFactionHasALivingRacer) {
    World(6, 3);
    PlayerCharacter* builder = racers[0];
    PlayerCharacter* locked = racers[1];
    GiveBricks(builder, 5);
    GiveBricks(locked, 5);
    Build(locked, 2);
    // Bit 1 locks the bridge for faction 1's benefit: it counts as locked for faction 0 but not
    // for faction 1 itself.
    bridge->SetLockMask(1 << 1);
    OnStep(locked, 2, 2);
    OnStep(builder, 1, 2);
    EXPECT_EQ(bridge->CanPutDownBrick(builder, 2), BuildResult::Build) << "the next step is free to build";
    EXPECT_EQ(bridge->CanPutDownBrick(builder, 0), BuildResult::Protected);
    EXPECT_TRUE(bridge->IsActivelyLockedForFaction(0));
    EXPECT_FALSE(bridge->IsActivelyLockedForFaction(1));
    // The mask still has bit 1 set. The protection lapses because no living racer of faction 1
    // remains.
    locked->isDead = true;
    EXPECT_EQ(bridge->CanPutDownBrick(builder, 0), BuildResult::Build);
}

TEST_F(BridgeTest, AForeignStepThatAnotherCarrierStandsOnOrReachesIsNotTakenOver) {
    World(6, 3);
    PlayerCharacter* taker = racers[0];
    PlayerCharacter* owner = racers[1];
    PlayerCharacter* other = racers[2];
    GiveBricks(taker, 3);
    GiveBricks(owner, 3);
    Build(owner, 3);
    OnStep(taker, 0, 1);
    struct Case {
        int step, ahead, bricks;
        BuildResult onStep1;
    };
    // The taker wants step 1. Another racer with bricks blocks it by standing on step 1 or by
    // having it directly ahead. The same racer without bricks does not block, nor does one that is
    // already on step 2.
    for (const Case& c : {Case{1, 2, 2, BuildResult::None}, Case{0, 1, 2, BuildResult::None},
                          Case{1, 1, 0, BuildResult::Build}, Case{2, 3, 2, BuildResult::Build}}) {
        OnStep(other, c.step, c.ahead);
        other->SetBrickNumber(c.bricks);
        EXPECT_EQ(bridge->CanPutDownBrick(taker, 1), c.onStep1)
            << "other on " << c.step << ".." << c.ahead << " with " << c.bricks;
    }
    EXPECT_EQ(bridge->CanPutDownBrick(owner, 1), BuildResult::None) << "its own step";
}

TEST_F(BridgeTest, LayingBeyondTheNextStepOrOutsideTheBridgeBuildsNothing) {
    World();
    PlayerCharacter* racer = racers[0];
    // With nothing built, step 0 is the one index that can be laid. The list tries a negative
    // index, a gap of one, a larger gap, the first index past the end and a far one.
    for (int step : {-1, 1, 4, 6, 1000}) bridge->PutDownBrick(racer, nullptr, step);
    EXPECT_EQ(bridge->builtStepCount(), 0);
    bridge->PutDownBrick(racer, nullptr, 0);
    EXPECT_EQ(bridge->builtStepCount(), 1);
    EXPECT_EQ(bridge->GetStep(0)->factionId(), 0);
    EXPECT_EQ(bridge->GetStep(1), nullptr);
    EXPECT_EQ(bridge->GetStep(-1), nullptr);
}

TEST_F(BridgeTest, TheLastStepOpensTheGateOnceAndEveryLaterCompletionStillCarriesTheRacerOver) {
    World();
    PlayerCharacter* first = racers[0];
    PlayerCharacter* second = racers[1];
    auto* commander = second->gameObject()->AddComponent<LevelEventCommander>();
    second->AssignCommander(commander);
    int opened = 0;
    bridge->exitGate->onOpen.Subscribe([&] { ++opened; });
    // Both racers start on the lower floor so that their move to the upper one can be observed.
    first->EnterLevelFloor(floor);
    second->EnterLevelFloor(floor);

    Build(first, 6);
    EXPECT_TRUE(bridge->exitGate->isOpen());
    EXPECT_EQ(first->levelFloor.Get(), upper);
    EXPECT_EQ(first->bridgesCompletedCount, 1);
    EXPECT_EQ(first->gatesOpenedCount, 1);
    EXPECT_FALSE(bridge->exitGate->gateBlockingCollider->enabled());

    // The bridge is already complete and its gate open, so taking over the last step must not fire
    // onOpen again. The racer is still moved to the upper floor and credited with a completion,
    // but not with opening a gate.
    bridge->PutDownBrick(second, nullptr, 5);
    EXPECT_EQ(bridge->GetStep(5)->factionId(), 1);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(second->levelFloor.Get(), upper);
    EXPECT_EQ(second->bridgesCompletedCount, 1);
    EXPECT_EQ(second->gatesOpenedCount, 0);
    EXPECT_EQ(commander->gatesEntered, 1);

    // A reset closes the gate and removes the steps, so the next completion has a closed gate to
    // open.
    bridge->OnLevelReset();
    EXPECT_FALSE(bridge->exitGate->isOpen());
    EXPECT_EQ(bridge->builtStepCount(), 0);
}

TEST_F(BridgeTest, WallsStandAtTheStartOfTheFirstStepAFactionMayNotWalkOnto) {
    World(6, 3);
    PlayerCharacter* zero = racers[0];
    Build(zero, 4);
    Build(racers[1], 1);
    // Nobody on the bridge: faction 0's leading run of 4 puts its wall at the start of step 4, which on a
    // 6-step, 15-unit bridge is 10 units on; the others stand at the start of step 0.
    EXPECT_NEAR(WallPos(0).z, 10.0f, 1e-4f);
    // Faction 1 owns step 4, but its run is counted from step 0, which belongs to faction 0. Its
    // run is therefore empty and the wall stays at the start.
    EXPECT_NEAR(WallPos(1).z, 0.0f, 1e-4f);
    EXPECT_NEAR(WallPos(2).z, 0.0f, 1e-4f);
    Vector3 start;
    engine::Quaternion upright;
    bridge->GetLocalBlockTransform(4, start, upright);
    EXPECT_EQ(WallPos(0), start);

    // On the bridge, a racer's wall stands beyond its own run ahead of it, at least one step on.
    OnStep(zero, 4, 4);
    bridge->UpdateFactionBlocks();
    // Step 4 belongs to faction 1, so no own step lies ahead. The minimum of one step applies: 4 +
    // 1 = 5.
    EXPECT_EQ(bridge->factionBlocks[0].stepLimit, 5);
    // This takes step 4 from faction 1, and the Build call then adds step 5. Faction 0 now owns
    // steps 0 to 5, so its limit equals the bridge's six steps.
    bridge->PutDownBrick(zero, nullptr, 4);
    Build(zero, 1);
    EXPECT_EQ(bridge->factionBlocks[0].stepLimit, 6);
    EXPECT_FALSE(WallStands(0)) << "a faction that owns every step to the end has no wall";
    EXPECT_TRUE(WallStands(1));
}

TEST_F(BridgeTest, EachWallStopsOnlyItsOwnFaction) {
    World(6, 0);
    std::vector<PlayerCharacter*> withColliders;
    for (int faction : {1, 4}) {
        // These racers are made by hand because the test needs a charaCollider to query; the
        // collider is added before the PlayerCharacter.
        engine::GameObject* go = Make("capsule");
        go->AddComponent<engine::BoxCollider>();
        auto* racer = go->AddComponent<PlayerCharacter>();
        racer->SetFactionId(faction);
        racer->AssignToLevel(level);
        withColliders.push_back(racer);
    }
    // Called after the racers have joined, so that their colliders can be paired with the walls.
    level->OnPlayersReady();
    for (PlayerCharacter* racer : withColliders) {
        // A pair that is ignored passes through. Racer 4 must ignore seven of the eight walls and
        // collide with wall 4 alone.
        for (int wall = 0; wall < 8; ++wall) {
            EXPECT_EQ(engine::Physics::GetIgnoreCollision(bridge->factionBlocks[static_cast<size_t>(wall)].collider.Get(),
                                                          racer->charaCollider.Get()),
                      wall != racer->factionId)
                << "wall " << wall << ", racer " << racer->factionId;
        }
    }
    EXPECT_EQ(bridge->factionBlocks[3].collider->gameObject()->layer(), GameLayers::FACTION_WALL);
    EXPECT_EQ(bridge->factionBlocks[3].collider->gameObject()->name(), "Faction-block-3");
}

TEST_F(BridgeTest, ARacerWithoutBricksStopsAtTheEndOfItsLastStep) {
    World(6, 1);
    Build(racers[0], 3);
    // The wall of faction 0 stands where step 2 ends, not in its middle.
    Vector3 stepEnd = bridge->stepData[2].endPos;
    // Each step is 15 / 6 = 2.5 units long, so three steps end at 7.5, whereas the middle of step
    // 2 would be at 6.25.
    EXPECT_NEAR(WallPos(0).z, stepEnd.z, 1e-4f);
    EXPECT_NEAR(stepEnd.z, 7.5f, 1e-4f);
}

TEST_F(BridgeTest, PositionsMapToStepsWithEveryUnsafeValueOffTheBridge) {
    World();
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        Vector3 pos;
        int step;
    };
    // With steps of 2.5 units, 2.6 falls in step 1 and 14.9 in step 5. The end at 15 gives 6, one
    // past the last step, and so does any huge finite z. A NaN or infinite coordinate gives -1 on
    // whichever axis it occurs.
    for (const Case& c : {Case{{0, 0, -0.1f}, -1}, Case{{0, 0, 0}, 0}, Case{{0, 0, 2.6f}, 1},
                          Case{{0, 0, 14.9f}, 5}, Case{{0, 0, 15.0f}, 6}, Case{{0, 0, 1e30f}, 6},
                          Case{{0, 0, -1e30f}, -1}, Case{{nan, 0, 3}, -1}, Case{{0, 0, inf}, -1},
                          Case{{0, -inf, 3}, -1}}) {
        EXPECT_EQ(bridge->WorldPosToStep(c.pos), c.step) << c.pos.x << " " << c.pos.y << " " << c.pos.z;
    }
}

TEST_F(BridgeTest, StraightStepsRiseFromHalfAStepBelowTheLineToHalfAStepAbove) {
    struct Case {
        float verticalScale;
        std::vector<float> raise;
    };
    for (const Case& c : {Case{1.0f, {-0.25f, 0.0f, 0.25f}}, Case{2.0f, {-0.5f, 0.0f, 0.5f}}}) {
        // The old runtime is destroyed before the new one is made, since a plain assignment would
        // have both alive for a moment. The racer list is cleared too, because its pointers belong
        // to the old world.
        runtime.reset();
        runtime = std::make_unique<engine::Runtime>();
        racers.clear();
        World(3);
        bridge->stepVerticalScale = c.verticalScale;
        // World has already computed the steps with the default scale, so they must be derived
        // again.
        bridge->RecalculateStepData();
        for (int i = 0; i < 3; ++i) {
            // Subtracting stepOffset leaves the raise alone. It is zero for the middle step and
            // doubles with the vertical scale.
            EXPECT_NEAR(bridge->stepData[i].pos.y - bridge->stepOffset.y, c.raise[i], 1e-5f) << i;
            // Three steps over 15 units are 5 long, so their middles lie at 2.5, 7.5 and 12.5.
            EXPECT_NEAR(bridge->stepData[i].pos.z, 2.5f + 5.0f * i, 1e-4f) << "each step at its own place";
        }
    }
}

TEST_F(BridgeTest, TheStepSoundRisesInPitchStepByStep) {
    BuildLevel();
    // The sound has to be on the template before the bridge is added, which is why this test does
    // not use World.
    stepTemplate->stepActivationSound = std::make_shared<engine::AudioClip>("step", 0.1f);
    floor = AddFloor(1, 1);
    bridge = AddBridge(floor, 6);
    Start();
    // Starting from zero also requires the first step's pitch to be positive.
    float previous = 0.0f;
    for (int step = 0; step < 6; ++step) {
        float pitch = 0.0f;
        ASSERT_TRUE(bridge->GetStepAudioClip(step, pitch));
        EXPECT_GT(pitch, previous) << step;
        previous = pitch;
    }
    EXPECT_FLOAT_EQ(previous, 2.0f);
}

TEST_F(BridgeTest, ReadjustedLengthsStayBetweenTheMinimumAndTheAuthoredCount) {
    struct Case {
        int authored, recommended, shortest, expected;
    };
    // The recommended count applies to the shortest bridge and is scaled by authored / shortest: 6
    // * 45 / 30 = 9, and 9 * 45 / 30 = 13.5 gives 13. Results below 6 are raised to 6, as with 3,
    // and results above the authored count are cut to it, as with 40. The authored limit wins over
    // the minimum, so bridges of 4 and 2 steps keep their length.
    for (const Case& c : {Case{30, 6, 30, 6}, Case{45, 6, 30, 9}, Case{30, 9, 30, 9}, Case{45, 9, 30, 13},
                          Case{30, 3, 30, 6}, Case{30, 40, 30, 30}, Case{4, 6, 4, 4}, Case{4, 9, 4, 4},
                          Case{2, 6, 2, 2}}) {
        runtime.reset();
        runtime = std::make_unique<engine::Runtime>();
        racers.clear();
        World(c.authored, 0);
        bridge->ReadjustDifficulty(c.recommended, c.shortest);
        EXPECT_EQ(bridge->maxSteps, c.expected) << c.authored << " " << c.recommended << " " << c.shortest;
        EXPECT_EQ(static_cast<int>(bridge->stepData.size()), c.expected);
        // A second call must start from the authored count again. Scaling the shortened 9 instead
        // of 45 would give 6 * 9 / 30 = 1.8, not 9.
        bridge->ReadjustDifficulty(c.recommended, c.shortest);
        EXPECT_EQ(bridge->maxSteps, c.expected) << "the authored count is remembered once";
    }
}

TEST_F(BridgeTest, TheLevelFitsBridgesToTheBricksPerRacerAndLeavesThemWithoutRacers) {
    BuildLevel();
    floor = AddFloor(10, 4);
    Bridge* shortOne = AddBridge(floor, 30);
    Bridge* longOne = AddBridge(floor, 45);
    // This floor's shortest bridge has 4 steps. It must not serve as the reference for the other
    // floor, whose shortest has 30.
    LevelFloor* small = AddFloor(2, 1, Vector3(0, 0, 50));
    Bridge* authoredShort = AddBridge(small, 4);
    Start();
    level->ReadjustBridges(0.5f);
    EXPECT_EQ(shortOne->maxSteps, 30) << "no racers: nothing to divide by";
    EXPECT_EQ(longOne->maxSteps, 45);
    for (int i = 0; i < 5; ++i) Racer(i % 8);
    level->ReadjustBridges(0.5f);
    // The longer bridge keeps its ratio of 45 / 30 to the shorter one: 6 becomes 9 here, and 9
    // becomes 13 after the second call.
    EXPECT_EQ(shortOne->maxSteps, 6);
    EXPECT_EQ(longOne->maxSteps, 9);
    EXPECT_EQ(authoredShort->maxSteps, 4);
    // The bridges grow again although they were just shortened, because the authored counts remain
    // the upper limit.
    level->ReadjustBridges(1.0f);
    EXPECT_EQ(shortOne->maxSteps, 9);
    EXPECT_EQ(longOne->maxSteps, 13);
}

TEST_F(BridgeTest, EachRacerOnTheBridgeIsUpdatedOncePerStepWhileLayingReordersThem) {
    World(6, 2);
    PlayerCharacter* rear = racers[0];
    PlayerCharacter* front = racers[1];
    GiveBricks(front, 5);
    Build(front, 3);
    GiveBricks(rear, 5);
    // At 2.5 units per step, z = 1 is on step 0, which the front racer owns, and z = 8 is on step
    // 3, the next one to build. Both racers can therefore lay in the same step.
    rear->transform()->SetPosition({0.0f, 0.0f, 1.0f});
    front->transform()->SetPosition({0.0f, 0.0f, 8.0f});
    rear->EnterBridge(bridge);
    front->EnterBridge(bridge);
    // The rear racer must come first in the list at the start. When laying moves the front racer
    // ahead of it during the update, a plain walk by index could update one racer twice and skip
    // the other.
    ASSERT_EQ(bridge->playersOnBoard[0].Get(), rear);
    // The front racer has already laid three steps through Build, so its counter is compared with
    // this starting value.
    int putBefore = front->bricksPutDownCount;
    Steps(1);
    EXPECT_EQ(rear->bricksPutDownCount, 1) << "the rear racer took over step 0";
    EXPECT_EQ(front->bricksPutDownCount, putBefore + 1) << "and the front one, now first in the list, built step 3";
}

TEST_F(BridgeTest, NothingBuiltStillCountsFromStepZero) {
    World();
    EXPECT_EQ(bridge->GetFactionLastStep(0, 3), 0);
    EXPECT_EQ(bridge->GetFactionLastStep(0, -7), 0);
    EXPECT_EQ(bridge->GetEffectiveBrickRequirementForFaction(0), 6);
    Build(racers[0], 2);
    // The result is the index after the faction's last step, not of that step itself: steps 0 and
    // 1 are owned, so it is 2. With nothing owned it is 0, even for a negative start.
    EXPECT_EQ(bridge->GetFactionLastStep(0, 5), 2);
    EXPECT_EQ(bridge->GetStepCount(0, true, 0), 2);
    EXPECT_EQ(bridge->GetStepCountForMask(1 << 0, false), 2);
    // Six steps less the two already owned leave four.
    EXPECT_EQ(bridge->GetEffectiveBrickRequirementForFaction(0), 4);
    EXPECT_EQ(bridge->stepsFactionMask(), 1);
}

TEST_F(BridgeTest, ACurvedBridgeFollowsItsPathAndGetsSeveralTriggerVolumes) {
    BuildLevel();
    floor = AddFloor(1, 1);
    bridge = AddBridge(floor, 8);
    auto* path = Make("path", bridge->gameObject())->AddComponent<engine::BezierPath>();
    // The curve leaves along +z and arrives along the line from the third to the fourth point, (5,
    // 1, 0), which is almost +x.
    path->SetControlPoints({{0, 0, 0}, {0, 0, 5}, {5, 1, 10}, {10, 2, 10}});
    // The path is assigned before Start so that the steps are laid out along it from the
    // beginning.
    bridge->spline = path;
    Start();
    bridge->CreateTriggerVolumes();
    for (int i = 0; i < 8; ++i) {
        const Bridge::StepData& s = bridge->stepData[static_cast<size_t>(i)];
        // Step i covers the parameters i / 8 to (i + 1) / 8, so step 2 begins at 0.25 and has its
        // middle at 0.3125. The offset is turned with the step, so it follows the bend.
        Vector3 expectedStart = path->GetPointAtParameter(i / 8.0f) + s.rot * bridge->stepOffset;
        EXPECT_LT((s.startPos - expectedStart).magnitude(), 1e-3f) << i;
        Vector3 mid = path->GetPointAtParameter((i + 0.5f) / 8.0f);
        EXPECT_EQ(bridge->WorldPosToStep(mid), i);
    }
    EXPECT_GT(bridge->stepData[7].localAngle, 60.0f) << "the last steps head along +x";
    engine::Transform* volumes = bridge->transform()->Find("triggerVolumes");
    ASSERT_TRUE(volumes);
    // One straight box cannot follow the bend, so the volume is split along the path.
    EXPECT_GE(volumes->childCount(), 3);
    auto* first = volumes->GetChild(0)->GetComponent<engine::BoxCollider>();
    EXPECT_TRUE(InsideBox(first, {0.0f, 0.5f, -0.9f})) << "the volumes begin a racer's length before step 0";
    EXPECT_FALSE(InsideBox(first, {0.0f, 0.5f, -1.2f}));
}

TEST_F(BridgeTest, ADegeneratePathGivesFiniteSteps) {
    BuildLevel();
    floor = AddFloor(1, 1);
    bridge = AddBridge(floor, 4);
    auto* path = Make("path", bridge->gameObject())->AddComponent<engine::BezierPath>();
    // Four equal points give a path without length or direction. Normalising such a direction or
    // dividing by that length would put NaN into the rotations and scales.
    path->SetControlPoints({{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}});
    bridge->spline = path;
    Start();
    for (const Bridge::StepData& s : bridge->stepData) {
        EXPECT_TRUE(std::isfinite(s.rot.x) && std::isfinite(s.rot.w) && std::isfinite(s.localAngle));
        EXPECT_TRUE(std::isfinite(s.pos.x) && std::isfinite(s.scale.z));
    }
    EXPECT_EQ(bridge->WorldPosToStep({std::numeric_limits<float>::quiet_NaN(), 0.0f, 0.0f}), -1);
}

TEST_F(BridgeTest, AStraightBridgesVolumeCoversItFromARacersLengthBeforeTheStart) {
    World(6, 0);
    bridge->elevationEnd = 3.0f;
    bridge->CreateTriggerVolumes();
    // The second call must replace the first volume rather than add another, so a single child is
    // expected.
    bridge->CreateTriggerVolumes();
    engine::Transform* volumes = bridge->transform()->Find("triggerVolumes");
    ASSERT_EQ(volumes->childCount(), 1);
    auto* box = volumes->GetChild(0)->GetComponent<engine::BoxCollider>();
    EXPECT_TRUE(box->isTrigger());
    EXPECT_EQ(box->gameObject()->layer(), GameLayers::TRIGGER_VOLUME);
    EXPECT_TRUE(InsideBox(box, {0.0f, 0.1f, -0.8f}));
    // At z = 14.8 the slope has risen to about 2.96, so this point is roughly a third of a unit
    // above the surface and near the side edge.
    EXPECT_TRUE(InsideBox(box, {0.9f, 3.3f, 14.8f}));
    // Halfway along the surface is at 1.5, so the volume must reach at least one unit above it.
    EXPECT_TRUE(InsideBox(box, {0.0f, 2.5f, 7.5f}));
    EXPECT_FALSE(InsideBox(box, {0.0f, 0.1f, -1.3f}));
}

}  // namespace
}  // namespace stackfall_test
