/*
 * Checks how a floor shares its brick points among the racers' factions, fills them as racers
 * arrive and clears them when a faction has no living racer left there. A reset deals the points
 * in spatial order, and EnterLevelFloor and OnPlayerDeath then drive spawning and events. Emptied
 * points wait in a queue ordered by pickup time, from which the next respawn is chosen. The
 * remaining tests cover the choice of respawn places, the order of player spawn points and the
 * lookup of the trigger that owns a volume.
 */
#include <gtest/gtest.h>

#include <vector>

#include "LevelWorld.h"
#include "game/level/AIWanderingPoint.h"
#include "game/level/FinishArea.h"
#include "game/level/IPlayerTrigger.h"
#include "game/level/PlayerSpawnPoint.h"
#include "support/AllocationCounter.h"

namespace stackfall_test {
namespace {

using namespace Stackfall;
using engine::Vector3;

class LevelFloorTest : public LevelWorld {
protected:
    // A floor of rows x columns points one unit apart, and racers of the given factions standing apart.
    LevelFloor* FloorWithRacers(const std::vector<int>& factions, int columns = 5, int rows = 2) {
        BuildLevel();
        LevelFloor* floor = AddFloor(columns, rows);
        Start();
        // The racers stand at z = 50 and beyond, far from the brick points, so none of them is on
        // the floor by position.
        for (size_t i = 0; i < factions.size(); ++i) Racer(factions[i], Vector3(0.0f, 0.0f, 50.0f + i * 3.0f));
        // The racers join after Start, so the floor has to be reset to deal its points to the
        // factions now present.
        floor->OnLevelReset();
        return floor;
    }

    static std::vector<int> Factions(const LevelFloor* floor) {
        std::vector<int> out;
        for (const auto& p : floor->brickSpawnPoints) out.push_back(p->originalFactionId);
        return out;
    }

    static int BricksAtPoints(const LevelFloor* floor, int faction) {
        int n = 0;
        // Counts filled points only: a point keeps its faction while it is empty.
        for (const auto& p : floor->brickSpawnPoints) n += p->brick && p->originalFactionId == faction ? 1 : 0;
        return n;
    }
};

TEST_F(LevelFloorTest, SpawnPointsAreDealtInTurnOverTheRacersFactionsAlongEachRow) {
    struct Case {
        std::vector<int> racerFactions;
        std::vector<int> dealt;
    };
    // The floor has ten points. The factions are dealt in ascending order, whatever order the
    // racers joined in: with four factions, point 5 gets entry 5 % 4 = 1. Dealing from the list of
    // factions rather than from a plain counter is what lets faction 6 take its turn.
    const Case cases[] = {
        {{0, 1, 2, 3}, {0, 1, 2, 3, 0, 1, 2, 3, 0, 1}},
        // A human whose colour is beyond the racer count still gets its share.
        {{6, 0, 1, 2}, {0, 1, 2, 6, 0, 1, 2, 6, 0, 1}},
        {{3, 1}, {1, 3, 1, 3, 1, 3, 1, 3, 1, 3}},
    };
    for (const Case& c : cases) {
        runtime.reset();
        runtime = std::make_unique<engine::Runtime>();
        racers.clear();
        LevelFloor* floor = FloorWithRacers(c.racerFactions);
        EXPECT_EQ(Factions(floor), c.dealt);
    }
}

TEST_F(LevelFloorTest, SpatialOrderIsRowsByZThenXAndPointsOfOneCellKeepSceneOrder) {
    BuildLevel();
    // An empty floor, so the list holds just the four points created below.
    LevelFloor* floor = AddFloor(0, 0);
    auto point = [&](const char* name, Vector3 pos) {
        engine::GameObject* go = Make(name, floor->gameObject());
        go->transform()->SetPosition(pos);
        return go->AddComponent<BrickSpawnPoint>();
    };
    BrickSpawnPoint* far = point("far", {0.0f, 0.0f, 3.0f});
    // This point has a smaller z than left, 0 against 0.2, but both fall in the same row, so x
    // decides and it comes second.
    BrickSpawnPoint* right = point("right", {2.0f, 0.0f, 0.0f});
    BrickSpawnPoint* left = point("left", {0.0f, 0.0f, 0.2f});
    // It differs from left by less than half a unit on each axis, so the two compare as equal and
    // their creation order must decide.
    BrickSpawnPoint* sameCell = point("sameCell", {0.3f, 0.4f, 0.1f});
    Start();
    EXPECT_EQ(BrickSpawnPoint::CompareByPosition(left, sameCell), 0);
    EXPECT_LT(BrickSpawnPoint::CompareByPosition(right, far), 0);
    EXPECT_GT(BrickSpawnPoint::CompareByPosition(right, left), 0);
    floor->AssignFactionIds(4);
    std::vector<BrickSpawnPoint*> order;
    for (const auto& p : floor->brickSpawnPoints) order.push_back(p.Get());
    EXPECT_EQ(order, (std::vector<BrickSpawnPoint*>{left, sameCell, right, far}));
}

TEST_F(LevelFloorTest, ArrivalsSpawnTheirFactionOnceAndDeathsOrDeparturesTakeItAway) {
    LevelFloor* floor = FloorWithRacers({0, 1});
    PlayerCharacter* first = racers[0];
    PlayerCharacter* second = Racer(0, Vector3(0.0f, 0.0f, 70.0f), "Second");
    PlayerCharacter* watcher = racers[1];
    auto* commander = watcher->gameObject()->AddComponent<LevelEventCommander>();
    watcher->AssignCommander(commander);
    std::vector<std::string> events;
    floor->onPlayerEntered.Subscribe([&] { events.push_back("entered"); });
    floor->onPlayerLeft.Subscribe([&] { events.push_back("left"); });
    floor->onAllLeft.Subscribe([&] { events.push_back("all-left"); });
    floor->onFirstPlayerReached.Subscribe([&] { events.push_back("first"); });

    first->EnterLevelFloor(floor);
    // Ten points shared by two factions give five each. Faction 1 has no racer on the floor, so
    // its points stay empty.
    EXPECT_EQ(BricksAtPoints(floor, 0), 5);
    EXPECT_EQ(BricksAtPoints(floor, 1), 0);
    EXPECT_EQ(events, (std::vector<std::string>{"entered", "first"}));

    second->EnterLevelFloor(floor);
    EXPECT_EQ(events.size(), 2u) << "a second racer of a present faction fires nothing";
    EXPECT_EQ(commander->floorChanges, 2) << "every living racer's commander hears of each arrival";
    watcher->isDead = true;
    // The second racer keeps faction 0 present meanwhile, so leaving and returning fires no event
    // and the brick count stays at five.
    first->EnterLevelFloor(nullptr);
    first->EnterLevelFloor(floor);
    EXPECT_EQ(commander->floorChanges, 2) << "the dead hear nothing";
    watcher->isDead = false;
    EXPECT_EQ(level->brickPool.Count(), 5);

    // Both are marked dead before either death is reported, because presence is judged by living
    // racers. The two reports together must still fire the leaving events once.
    first->isDead = true;
    second->isDead = true;
    floor->OnPlayerDeath(first, nullptr, 2);
    floor->OnPlayerDeath(second, nullptr, 2);
    EXPECT_EQ(floor->players.size(), 2u) << "the dead stay listed";
    EXPECT_FALSE(floor->IsFactionOnBoard(0));
    EXPECT_EQ(BricksAtPoints(floor, 0), 0);
    EXPECT_EQ(events, (std::vector<std::string>{"entered", "first", "left", "all-left"}));
}

TEST_F(LevelFloorTest, RespawnNeedsThePresentFactionAndAnEmptyPointOfIt) {
    LevelFloor* floor = FloorWithRacers({0, 1});
    racers[0]->EnterLevelFloor(floor);
    EXPECT_FALSE(floor->RespawnBrick(1)) << "faction 1 is not on the floor";
    EXPECT_EQ(BricksAtPoints(floor, 1), 0);
    EXPECT_FALSE(floor->RespawnBrick(0)) << "every point of faction 0 is full";
    // Faction ids outside the valid range are refused rather than used as an index.
    EXPECT_FALSE(floor->RespawnBrick(-3));
    EXPECT_FALSE(floor->RespawnBrick(40));

    // The deal begins with faction 0, so this point is faction 0's. Once despawned it is that
    // faction's one empty point, and the respawn has to fill it.
    BrickSpawnPoint* point = floor->brickSpawnPoints[0].Get();
    point->Despawn();
    EXPECT_TRUE(floor->RespawnBrick(0));
    EXPECT_TRUE(point->brick);
}

TEST_F(LevelFloorTest, EmptiedPointsQueueByPickupTimeAndEqualTimesKeepTheirArrivalOrder) {
    LevelFloor* floor = FloorWithRacers({0});
    racers[0]->EnterLevelFloor(floor);
    std::vector<BrickSpawnPoint*> points;
    for (const auto& p : floor->brickSpawnPoints) points.push_back(p.Get());
    // Point 3 gets the latest time but is added first, so it must be overtaken. The other three
    // share one time.
    points[3]->pickupTime = 2.0f;
    points[1]->pickupTime = 1.0f;
    points[4]->pickupTime = 1.0f;
    points[2]->pickupTime = 1.0f;
    {
        AllocationCounter allocations;
        // Points 1, 4 and 2 each go in ahead of point 3 but behind those with an equal time, which
        // gives 1, 4, 2, 3.
        for (int i : {3, 1, 4, 2}) floor->AddEmptySpawnPoint(points[i]);
        // Point 1 is already queued, so adding it again must leave the queue as it is.
        floor->AddEmptySpawnPoint(points[1]);
        EXPECT_EQ(allocations.count(), 0);
    }
    std::vector<BrickSpawnPoint*> queue;
    for (const auto& p : floor->emptyBrickSpawnPoints) queue.push_back(p.Get());
    EXPECT_EQ(queue, (std::vector<BrickSpawnPoint*>{points[1], points[4], points[2], points[3]}));
    // The earliest pickup is served first. A faction without points and a mask that selects no
    // faction both give null.
    EXPECT_EQ(floor->GetNextSpawnPoint(0), points[1]);
    EXPECT_EQ(floor->GetNextSpawnPoint(9), nullptr);
    EXPECT_EQ(floor->GetNextSpawnPointMask(0), nullptr);
}

TEST_F(LevelFloorTest, RespawnFloorsNeedARespawnPointAndNoFinish) {
    BuildLevel();
    LevelFloor* plain = AddFloor(1, 1);
    LevelFloor* withPoint = AddFloor(1, 1);
    LevelFloor* finish = AddFloor(1, 1);
    auto wander = [&](LevelFloor* floor, Vector3 pos, bool respawn) {
        engine::GameObject* go = Make("wander", floor->gameObject());
        go->transform()->SetPosition(pos);
        go->AddComponent<AIWanderingPoint>()->canRespawnHere = respawn;
    };
    // A wandering point alone is not enough; it must also permit respawning.
    wander(plain, {0, 0, 0}, false);
    wander(withPoint, {5, 0, 0}, true);
    wander(withPoint, {1, 0, 0}, true);
    wander(withPoint, {-1, 0, 0}, true);
    wander(finish, {0, 0, 0}, true);
    Make("finish", finish->gameObject())->AddComponent<FinishArea>();
    Start();

    EXPECT_FALSE(plain->CanRespawnHere());
    EXPECT_EQ(plain->GetRaspawnPoint(Vector3::zero()), nullptr);
    EXPECT_TRUE(withPoint->CanRespawnHere());
    // The points lie 5, 1 and 1 units away, so indices 1 and 2 tie.
    EXPECT_EQ(withPoint->GetRaspawnPoint(Vector3::zero()), withPoint->wanderingPoints[1].Get())
        << "on a tie the earlier point wins";
    EXPECT_TRUE(finish->isFinalFloor());
    // The floor has a point that permits respawning, but its finish area rules it out. A racer
    // entering it therefore gets no respawn floor from it.
    EXPECT_FALSE(finish->CanRespawnHere());

    PlayerCharacter* racer = Racer(0);
    racer->EnterLevelFloor(finish);
    EXPECT_FALSE(racer->respawnLevelFloor);
}

TEST_F(LevelFloorTest, WanderingPointAreaIsACylinder) {
    engine::GameObject* go = Make("wander");
    go->transform()->SetPosition({1.0f, 2.0f, 3.0f});
    auto* point = go->AddComponent<AIWanderingPoint>();
    point->rad = 0.5f;
    point->height = 1.0f;
    EXPECT_EQ(point->GetRandomPointInside(), Vector3(1.0f, 2.0f, 3.0f)) << "wandering racers walk to the centre";
    // This point lies exactly at the radius and exactly one height up, so both limits are
    // inclusive.
    EXPECT_TRUE(point->IsPointInside({1.5f, 3.0f, 3.0f}));
    EXPECT_FALSE(point->IsPointInside({1.0f, 3.01f, 3.0f}));
    // The offsets of 0.4 and 0.4 are each within the radius, but together they are about 0.57
    // away. A square area would have accepted the point.
    EXPECT_FALSE(point->IsPointInside({1.4f, 2.0f, 3.4f}));
}

TEST_F(LevelFloorTest, PlayerSpawnPointsSortActiveFirstThenByIdWithUnnumberedLast) {
    engine::GameObject* root = Make("points");
    auto point = [&](int id, bool active) {
        engine::GameObject* go = Make("p" + std::to_string(id), root);
        auto* p = go->AddComponent<PlayerSpawnPoint>();
        p->playerId = id;
        go->SetActive(active);
        return p;
    };
    PlayerSpawnPoint* two = point(2, true);
    PlayerSpawnPoint* zero = point(0, true);
    PlayerSpawnPoint* none = point(-1, true);
    PlayerSpawnPoint* inactive = point(1, false);
    // Begins out of order so that the sort has to move points. The inactive one has id 1 and must
    // still end up behind the active one with id -1.
    std::vector<PlayerSpawnPoint*> sorted{inactive, none, two, zero};
    // Compare returns a signed result, and testing it for below zero turns it into the strict
    // ordering the sort needs.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](auto* a, auto* b) { return PlayerSpawnPoint::Compare(a, b) < 0; });
    EXPECT_EQ(sorted, (std::vector<PlayerSpawnPoint*>{zero, two, none, inactive}));

    zero->playerId = INT32_MIN;
    two->playerId = INT32_MAX;
    zero->playerId = 0;
    EXPECT_LT(PlayerSpawnPoint::Compare(zero, two), 0) << "ids compare without overflowing";
}

TEST_F(LevelFloorTest, AVolumeReportsToTheNearestTriggerAmongItsAncestors) {
    BuildLevel();
    LevelFloor* floor = AddFloor(1, 1);
    Bridge* bridge = AddBridge(floor);
    engine::GameObject* bridgeVolume = Make("volume", bridge->gameObject());
    engine::GameObject* floorVolume = Make("volume", floor->gameObject());
    Start();
    // The cast yields the address of the interface part of the bridge, which is what FindFor
    // returns.
    EXPECT_EQ(IPlayerTrigger::FindFor(bridgeVolume), static_cast<IPlayerTrigger*>(bridge));
    EXPECT_EQ(IPlayerTrigger::FindFor(floorVolume), static_cast<IPlayerTrigger*>(floor));
    // Neither the level's object nor anything above it is a player trigger, so the upward search
    // ends with null.
    EXPECT_EQ(IPlayerTrigger::FindFor(level->gameObject()), nullptr);
}

}  // namespace
}  // namespace stackfall_test
