/*
 * Checks the level without a match or host: what initialising finds and fills, how racers and
 * loose bricks are registered, how odd faction ids are handled and how a lost brick is replaced.
 * Each test builds a level, adds the floors and bridges it needs, and then calls Start, since
 * initialising works on what already stands in the world. Racers are added after that.
 */
#include <gtest/gtest.h>

#include "LevelWorld.h"
#include "game/level/FactionMask.h"
#include "game/level/PlayerSpawnPoint.h"

namespace stackfall_test {
namespace {

using namespace Stackfall;
using engine::Vector3;

class LevelTest : public LevelWorld {};

TEST_F(LevelTest, InitialisingFillsThePoolFindsTheWorldAndAnnouncesTheLevel) {
    BuildLevel();
    level->initialBrickPoolCapacity = 10;
    LevelFloor* floor = AddFloor(2, 1);
    AddBridge(floor);
    // Created out of order, so the ascending ids checked below show that the level sorts its spawn
    // points.
    for (int id : {3, 1, 2}) {
        engine::GameObject* go = Make("spawn", level->gameObject());
        go->AddComponent<PlayerSpawnPoint>()->playerId = id;
    }
    Level* announced = nullptr;
    engine::EventToken token = Level::onLevelLoad.Subscribe([&](Level* l) { announced = l; });
    Start();
    // The event is static and the handler captures a local variable, so it must be removed before
    // this test returns.
    Level::onLevelLoad.Unsubscribe(token);

    EXPECT_EQ(announced, level);
    EXPECT_EQ(Level::main.Get(), level);
    // The requested 10 gives way to the minimum. The bricks are all unused, because initialising
    // does not yet fill the floor's two brick points.
    EXPECT_EQ(level->brickPool.UnusedCount(), Level::MIN_BRICK_POOL);
    EXPECT_EQ(level->brickPoolRoot->name(), "brick-pool-root");
    EXPECT_EQ(level->levelFloors.size(), 1u);
    EXPECT_EQ(level->bridges.size(), 1u);
    ASSERT_EQ(level->playerSpawnPoints.size(), 3u);
    EXPECT_EQ(level->playerSpawnPoints[0]->playerId, 1);
    EXPECT_EQ(level->playerSpawnPoints[2]->playerId, 3);
    EXPECT_EQ(level->bridges[0]->factionBlocks.size(), 8u);
    EXPECT_EQ(level->bridges[0]->stepPrefab.Get(), stepTemplate) << "a bridge without steps takes the level's";
}

TEST_F(LevelTest, WithoutABrickTemplateTheLevelSaysSoAndMakesNoBricks) {
    BuildLevel();
    level->brickPrefab = nullptr;
    Start();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Level [Level] has no brick prefab set!"));
    // Callers must expect null here; AddFreeBricks copes with it and simply gives the racer
    // nothing.
    EXPECT_EQ(level->CreateBrick(), nullptr);
    PlayerCharacter* racer = Racer(0);
    racer->AddFreeBricks(3);
    EXPECT_EQ(racer->bricksTotalCount(), 0);
}

TEST_F(LevelTest, RacersAndLooseBricksAreListedOnce) {
    BuildLevel();
    Start();
    PlayerCharacter* racer = Racer(1);
    // Racer has already put the racer on the list, so this second call must change nothing.
    level->AddPlayer(racer);
    EXPECT_EQ(level->players.size(), 1u);
    level->RemovePlayer(racer);
    EXPECT_TRUE(level->players.empty());

    Brick* brick = level->CreateBrick();
    ASSERT_TRUE(brick);
    EXPECT_EQ(brick->level(), level);
    level->RegisterLooseBrick(brick);
    level->RegisterLooseBrick(brick);
    EXPECT_EQ(level->looseBricks.size(), 1u);
    // One despawn undoes both registrations: the brick leaves the loose list, is switched off and
    // goes back to the pool.
    level->OnBrickDespawn(brick);
    EXPECT_TRUE(level->looseBricks.empty());
    EXPECT_FALSE(brick->gameObject()->activeSelf());
    EXPECT_EQ(level->brickPool.Count(), 0);
}

TEST_F(LevelTest, FactionIdsOutsideTheEightNeverShiftAMask) {
    // Ids outside 0 to 7 give an empty mask instead of a shift, which C++ leaves undefined for
    // negative or too large amounts.
    static_assert(FactionMask::Bit(-1) == 0 && FactionMask::Bit(8) == 0 && FactionMask::Bit(31) == 0);
    static_assert(FactionMask::Bit(7) == 128 && !FactionMask::Has(255, 40));
    BuildLevel();
    LevelFloor* floor = AddFloor(2, 1);
    Bridge* bridge = AddBridge(floor);
    Start();
    EXPECT_EQ(level->GetFactionColor(-1), engine::Color::white());
    EXPECT_EQ(level->GetFactionColor(8), engine::Color::white());
    level->SetFactionColor(8, engine::Color::black());
    // Faction 3 is the fourth, hence the D colour; the write to 8 just before it has no slot and
    // is ignored.
    level->SetFactionColor(3, engine::Color::black());
    EXPECT_EQ(level->factionColorD, engine::Color::black());

    PlayerCharacter* odd = Racer(0);
    // Written straight to the field after joining, so the masks below must cope with a bad id in a
    // racer already listed.
    odd->factionId = 40;
    EXPECT_EQ(level->GetPlayerFactionMask(), 0);
    floor->OnLevelReset();
    odd->EnterLevelFloor(floor);
    EXPECT_EQ(floor->factionPresenceMask(), 0);
    EXPECT_FALSE(floor->IsFactionOnBoard(40));
    EXPECT_EQ(floor->GetNextSpawnPoint(-5), nullptr);
    EXPECT_FALSE(bridge->IsActivelyLockedForFaction(-3));
}

TEST_F(LevelTest, ABrickLostInADeathZoneIsReplacedOnItsOwnFloor) {
    BuildLevel();
    LevelFloor* floor = AddFloor(4, 1);
    Start();
    PlayerCharacter* racer = Racer(0);
    // The reset puts bricks on the floor's points; before it there would be none to pick up.
    floor->OnLevelReset();
    racer->EnterLevelFloor(floor);
    BrickSpawnPoint* point = floor->brickSpawnPoints[0].Get();
    Brick* brick = point->brick.Get();
    racer->PickupBrick(brick, true);
    racer->ExplodeBricks(1, false);
    // The point is empty once its brick is taken, so the brick found there at the end is a new
    // filling.
    EXPECT_FALSE(point->brick);
    brick->OnDeathZoneEntered();
    EXPECT_TRUE(point->brick);
}

}  // namespace
}  // namespace stackfall_test
