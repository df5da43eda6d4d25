/*
 * Follows bricks as they move between spawn points, racers' stacks, a bridge, the loose bricks and
 * the shared pool, and checks that a move leaves both ends consistent. Each test builds a small
 * level through the fixture, drives racers, floor and bridge directly, and where needed advances
 * time in steps so that flights, growth and colour tweens can finish. Bricks are pooled and
 * reused, so several tests keep a raw brick pointer and check that nothing from its earlier use
 * comes back with it.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "LevelWorld.h"
#include "engine/core/Time.h"

namespace stackfall_test {
namespace {

using namespace Stackfall;
using engine::Vector3;

class BrickTest : public LevelWorld {
protected:
    // A level whose one floor holds 2 x 5 points and has a bridge; racers of the given factions stand on it.
    LevelFloor* Floor(const std::vector<int>& factions) {
        BuildLevel();
        floor = AddFloor(5, 2);
        bridge = AddBridge(floor);
        Start();
        for (size_t i = 0; i < factions.size(); ++i) Racer(factions[i], Vector3(-5.0f, 0.0f, -1.0f - 2.0f * i));
        // The floor is reset before the racers enter it. On return the points of their factions
        // hold bricks that the tests take at once.
        floor->OnLevelReset();
        for (PlayerCharacter* r : racers) r->EnterLevelFloor(floor);
        return floor;
    }
    // Gives the nth point of a faction, counted from 0, or null if there are too few. nth goes
    // down on a faction match alone, because && skips the decrement otherwise.
    BrickSpawnPoint* PointOf(int faction, int nth = 0) {
        for (const auto& p : floor->brickSpawnPoints) {
            if (p->originalFactionId == faction && nth-- == 0) return p.Get();
        }
        return nullptr;
    }
    bool IsQueuedEmpty(const BrickSpawnPoint* p) const {
        return std::find(floor->emptyBrickSpawnPoints.begin(), floor->emptyBrickSpawnPoints.end(), p) !=
               floor->emptyBrickSpawnPoints.end();
    }

    LevelFloor* floor = nullptr;
    Bridge* bridge = nullptr;
};

TEST_F(BrickTest, AScatteredNeutralBrickWaitsStrictlyPastItsInactivityTime) {
    Floor({0, 1});
    PlayerCharacter* carrier = racers[0];
    GiveBricks(carrier, 1);
    Brick* brick = carrier->bricksCollected.back().Get();
    // Passing true makes the brick neutral: both factions may take it, its former carrier
    // included, but not until more than a second has passed.
    carrier->ExplodeBricks(1, true);
    EXPECT_FLOAT_EQ(brick->pickableTime, engine::Time::fixedTime() + 1.0f);
    EXPECT_FALSE(brick->IsPickable(1));
    brick->pickableTime = engine::Time::fixedTime();
    EXPECT_FALSE(brick->IsPickable(1)) << "at the time itself it is not yet pickable";
    brick->pickableTime = engine::Time::fixedTime() - 0.001f;
    EXPECT_TRUE(brick->IsPickable(1));
    EXPECT_TRUE(brick->IsPickable(0));
}

TEST_F(BrickTest, AScatteredOwnColourBrickKeepsItsFactionAndIsPickableAtOnce) {
    Floor({0, 1});
    PlayerCharacter* carrier = racers[1];
    GiveBricks(carrier, 1);
    Brick* brick = carrier->bricksCollected.back().Get();
    // With false the brick stays in the carrier's colour and has no waiting time, but the other
    // racer's faction may not take it.
    carrier->ExplodeBricks(1, false);
    EXPECT_EQ(brick->factionId(), 1);
    EXPECT_FALSE(brick->isNeutral());
    EXPECT_TRUE(brick->IsPickable(1));
    EXPECT_FALSE(brick->IsPickable(0));
    EXPECT_EQ(brick->levelFloor(), floor) << "its replacement comes back on the carrier's floor";
    Step(20, STEP);
    EXPECT_EQ(brick->colorTweener->endVal, level->GetFactionColor(1));
}

TEST_F(BrickTest, APickUpWithoutAnimationLandsOnTopOfTheStackAtOnce) {
    Floor({0});
    PlayerCharacter* racer = racers[0];
    GiveBricks(racer, 2);
    Brick* brick = PointOf(0)->brick.Get();
    ASSERT_TRUE(racer->PickupBrick(brick, true));
    Vector3 pos;
    engine::Quaternion rot;
    racer->GetWorldBrickPos(2, pos, rot);
    EXPECT_EQ(brick->stackSlot, 2);
    EXPECT_EQ(brick->transform()->parent(), racer->StackBase());
    EXPECT_LT((brick->transform()->position() - pos).magnitude(), 1e-5f);
    EXPECT_FALSE(brick->isAnimating);
}

// A brick that has grown to full size at its point rests; taking it wakes it, and a respawn rests again.
TEST_F(BrickTest, ABrickLyingAtItsPointRestsUntilTaken) {
    Floor({0});
    Brick* brick = PointOf(0)->brick.Get();
    ASSERT_TRUE(brick && brick->rb);
    // Sixty steps give the brick time to reach full size and its body to come to rest. The same
    // wait after the pick-up shows that a carried body is not put to rest again.
    Step(60, STEP);
    EXPECT_TRUE(brick->rb->isResting());
    ASSERT_TRUE(racers[0]->PickupBrick(brick, false));
    EXPECT_FALSE(brick->rb->isResting());
    Step(60, STEP);
    EXPECT_FALSE(brick->rb->isResting()) << "carried in the stack";
}

TEST_F(BrickTest, AFlightClosesInOnItsMovingTargetAlongStraightLinesAndLandsExactly) {
    Floor({0});
    PlayerCharacter* racer = racers[0];
    Brick* brick = PointOf(0)->brick.Get();
    brick->zapDuration = 0.1f;
    racer->PickupBrick(brick, false);
    ASSERT_TRUE(brick->isAnimating);
    int steps = 0;
    while (brick->isAnimating && steps < 20) {
        // The racer moves first, so the target read below is the one this step flies to. A path
        // fixed at take-off would drift off the line, and the cross product, zero for parallel
        // vectors, would show it.
        racer->transform()->SetPosition(racer->transform()->position() + Vector3(0.3f, 0.0f, 0.1f));
        Vector3 before = brick->transform()->position();
        Vector3 target;
        engine::Quaternion rot;
        racer->GetWorldBrickPos(0, target, rot);
        Steps(1);
        ++steps;
        Vector3 after = brick->transform()->position();
        Vector3 travelled = after - before;
        Vector3 whole = target - before;
        EXPECT_LT(engine::Vector3::Cross(travelled, whole).magnitude(), 1e-4f) << "off the line at step " << steps;
        EXPECT_LE(travelled.magnitude(), whole.magnitude() + 1e-5f) << "past the target at step " << steps;
        if (!brick->isAnimating) {
            EXPECT_LT((after - target).magnitude(), 1e-5f);
        }
    }
    EXPECT_EQ(steps, 6) << "the step in which the elapsed time first exceeds the flight ends it";
    EXPECT_EQ(brick->transform()->parent(), racer->StackBase());
}

TEST_F(BrickTest, DespawningAnEmptyPointDoesNothing) {
    Floor({0});
    BrickSpawnPoint* point = PointOf(0);
    point->Despawn();
    // A copy, taken once the first despawn has queued the point and returned its brick. A second
    // entry for either could let one point be filled twice or one brick be handed out twice.
    auto queue = floor->emptyBrickSpawnPoints;
    int pooled = level->brickPool.UnusedCount();
    point->Despawn();
    EXPECT_EQ(floor->emptyBrickSpawnPoints, queue);
    EXPECT_EQ(level->brickPool.UnusedCount(), pooled);
}

TEST_F(BrickTest, ARecycledBrickLeavesTheFullPointItOnceCameFromFull) {
    Floor({0, 1});
    BrickSpawnPoint* point = PointOf(0);
    Brick* first = point->brick.Get();
    racers[0]->PickupBrick(first, true);
    ASSERT_TRUE(floor->RespawnBrick(0));
    Brick* second = point->brick.Get();
    ASSERT_TRUE(second && second != first);

    level->matchInProgress = true;
    racers[0]->UseBrickOnBridge(bridge, 0);
    Steps(40);                    // laid, landed and back in the pool
    racers[1]->AddFreeBricks(1);  // and out again, as a starting stock
    // A precondition of the checks below: the pool must have handed out the very brick that once
    // lay at this point, or they would prove nothing about its old link.
    ASSERT_EQ(racers[1]->bricksCollected.back().Get(), first);
    EXPECT_EQ(point->brick.Get(), second);
    EXPECT_FALSE(IsQueuedEmpty(point));
    EXPECT_EQ(first->spawnPoint(), nullptr);
}

TEST_F(BrickTest, AStockBrickRefillsOnlyItsCarriersFaction) {
    Floor({0, 1});
    level->matchInProgress = true;
    BrickSpawnPoint* zeroPoint = PointOf(0);
    BrickSpawnPoint* onePoint = PointOf(1);
    // The order prepares the pool, which hands out the brick returned last. The stock brick is
    // then one last spawned for faction 0, and that faction must be replaced by the carrier's, or
    // laying it would refill the wrong point.
    onePoint->Despawn();
    zeroPoint->Despawn();  // its brick, last spawned for faction 0, goes back to the pool on top
    PlayerCharacter* carrier = racers[1];
    carrier->AddFreeBricks(1);
    Brick* stock = carrier->bricksCollected.back().Get();
    EXPECT_EQ(stock->spawnFactionId(), 1);

    ASSERT_TRUE(carrier->UseBrickOnBridge(bridge, 0));
    Steps(40);
    EXPECT_EQ(bridge->builtStepCount(), 1);
    EXPECT_TRUE(onePoint->brick) << "the carrier's faction got its brick back";
    EXPECT_FALSE(zeroPoint->brick) << "faction 0 did not";
}

TEST_F(BrickTest, EveryBrickIsInExactlyOnePlaceThroughoutAMatch) {
    Floor({0, 1, 2});
    level->matchInProgress = true;
    auto check = [&](const char* when) {
        // Bricks found in the pool plus those it counts as handed out must equal the number
        // allocated, so a lost or doubly returned brick shows up.
        Whereabouts w = Census();
        EXPECT_EQ(w.misplaced, 0) << when;
        EXPECT_EQ(w.pooled + static_cast<int>(level->brickPool.Count()), level->brickPool.AllocatedCount()) << when;
    };
    check("after the arrivals");
    PlayerCharacter* a = racers[0];
    PlayerCharacter* b = racers[1];
    a->PickupBrick(PointOf(0, 0)->brick.Get(), false);
    a->PickupBrick(PointOf(0, 1)->brick.Get(), true);
    GiveBricks(b, 3);
    check("after pick-ups");
    Steps(3);
    check("mid-flight");
    a->UseBrickOnBridge(bridge, 0);
    b->UseBrickOnBridge(bridge, 1);
    check("while laying");
    b->ExplodeBricks(1, true);
    check("after a scatter");
    Steps(40);
    check("after the lays landed");
    a->PickupBrick(level->looseBricks.back().Get(), true);
    // This racer was given three bricks, laid one and scattered one, so it departs with one still
    // in its stack, which must be accounted for as well.
    b->EnterLevelFloor(nullptr);
    check("after a departure");
    // Empties each place in turn: floor, stacks, loose bricks, bridge. The loop over the loose
    // bricks can end because DestroyBrick takes its brick off that list.
    floor->OnLevelReset();
    for (PlayerCharacter* r : racers) r->RemoveAllBricks();
    while (!level->looseBricks.empty()) level->looseBricks.back()->DestroyBrick();
    bridge->OnLevelReset();
    check("after a reset");
    EXPECT_EQ(level->brickPool.Count(), 0);
}

TEST_F(BrickTest, BricksAtRestShareOneMaterialPerColourInExactlyTheFactionColour) {
    BuildLevel();
    floor = AddFloor(8, 6);
    Start();
    for (int f = 0; f < 8; ++f) Racer(f, Vector3(-5.0f, 0.0f, -2.0f * f));
    floor->OnLevelReset();
    for (PlayerCharacter* r : racers) r->EnterLevelFloor(floor);
    // Collects addresses, not colours: bricks of one faction must share a material object, so
    // eight factions give exactly eight entries.
    std::set<const engine::Material*> materials;
    for (const auto& p : floor->brickSpawnPoints) {
        auto* renderer = p->brick->GetComponentInChildren<engine::MeshRenderer>();
        const engine::Material* m = renderer->sharedMaterials()[0].get();
        materials.insert(m);
        EXPECT_EQ(m->color(), level->GetFactionColor(p->originalFactionId));
    }
    EXPECT_EQ(materials.size(), 8u);

    // Picked up by the racer of another colour... of its own colour, after the tween, still shared.
    racers[3]->PickupBrick(PointOf(3)->brick.Get(), false);
    racers[3]->PickupBrick(PointOf(3, 1)->brick.Get(), false);
    // Lets the flights and colour tweens end, after which the bricks have to be back on one of the
    // eight shared materials.
    Steps(30);
    for (const auto& ref : racers[3]->bricksCollected) {
        const engine::Material* m = ref->GetComponentInChildren<engine::MeshRenderer>()->sharedMaterials()[0].get();
        EXPECT_TRUE(materials.count(m)) << "a stacked brick at rest is back on the shared material";
    }
    ASSERT_EQ(optimizer->matVariations.size(), 1u) << "one base material";
    EXPECT_LE(optimizer->matVariations.begin()->second.variationCount(), 8) << "one shared material per colour";
}

}  // namespace
}  // namespace stackfall_test
