/*
 * Checks how a racer and its level act on each other: joining and leaving, landing on a floor, a
 * level reset and the end of a match. The fixture builds a fresh world for each test, and a racer
 * is placed in it bare or together with a commander that records the events it hears. Tests that
 * need floors or bricks start the match first, then compare the racer's fields with that event
 * list.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RacerFixture.h"

namespace {

using engine::Vector3;
using Stackfall::Brick;
using Stackfall::PlayerCharacter;
using Events = std::vector<std::string>;

class PlayerCharacterLevelTest : public stackfall_test::RacerFixture {
protected:
    PlayerCharacterLevelTest() { world = BuildWorld(); }
    World world;
};

TEST_F(PlayerCharacterLevelTest, AssignedToALevelItTakesItsColourAndBrickTemplate) {
    PlayerCharacter* racer = Racer(Vector3(0.0f, 0.1f, -5.0f));
    racer->SetFactionId(12);
    EXPECT_EQ(racer->factionId, 7) << "clamped to the eight factions";
    racer->SetFactionId(2);
    racer->AssignToLevel(world.level);
    EXPECT_EQ(racer->color, world.level->GetFactionColor(2));
    EXPECT_EQ(racer->levelBrickPrefab.Get(), world.level->brickPrefab.Get());
    EXPECT_EQ(world.level->players.size(), 1u);
    // Passing null is how a racer leaves: the level must drop it from its player list too, not
    // just be forgotten by the racer.
    racer->AssignToLevel(nullptr);
    EXPECT_TRUE(world.level->players.empty());
}

TEST_F(PlayerCharacterLevelTest, DroppedOverAFloorItLandsAndItsVolumeTellsItWhichFloorItIsOn) {
    PlayerCharacter* racer = WorldRacer(world, Vector3(0.0f, 1.0f, -5.0f), 0);
    StartMatch(world);
    int steps = 0;
    // The cap of 50 steps is one second at 0.02 seconds a step, so a racer that never lands fails
    // the check below instead of looping forever.
    while (!racer->charaController->IsGrounded() && steps < 50) {
        Steps(1);
        ++steps;
    }
    EXPECT_LT(steps, 50) << "grounded within a second";
    // Ground contact comes from the controller but the floor from its volume, so two more steps
    // give that second report time to arrive.
    Steps(2);
    EXPECT_EQ(racer->levelFloor.Get(), world.floor);
    EXPECT_EQ(CommanderOf(racer)->events, Events{"floor"});
    EXPECT_EQ(world.floor->players.size(), 1u);
}

TEST_F(PlayerCharacterLevelTest, ALevelResetClearsTheStackTheBridgeTheFloorAndTheStatistics) {
    PlayerCharacter* racer = WorldRacer(world, Vector3(0.0f, 0.1f, -5.0f), 0);
    StartMatch(world);
    Steps(3);
    racer->SetBrickNumber(5);
    racer->EnterBridge(world.bridge);
    racer->bricksPutDownCount = 3;
    racer->gatesOpenedCount = 1;
    racer->isDead = true;
    racer->Celebrate(true);
    // Drops what the setup recorded, so the list compared below holds just the reset's own events,
    // in order.
    CommanderOf(racer)->events.clear();
    racer->OnLevelReset();
    EXPECT_EQ(racer->state, PlayerCharacter::CharaState::Running);
    EXPECT_EQ(racer->bricksTotalCount(), 0);
    EXPECT_FALSE(racer->isOnBridge());
    EXPECT_EQ(racer->levelFloor.Get(), nullptr);
    EXPECT_FALSE(racer->isDead);
    EXPECT_EQ(racer->bricksPutDownCount + racer->gatesOpenedCount + racer->bricksPickedUpCount, 0);
    EXPECT_EQ(CommanderOf(racer)->events, (Events{"exit", "enter-none", "reset"}));
}

TEST_F(PlayerCharacterLevelTest, AtTheEndTheStackFliesOffInItsColourAndIsCounted) {
    PlayerCharacter* racer = WorldRacer(world, Vector3(0.0f, 0.1f, -5.0f), 3);
    StartMatch(world);
    racer->SetBrickNumber(6);
    std::vector<Brick*> carried;
    // Copied before the end, because the racer's own list is empty once the bricks have flown off.
    for (const auto& b : racer->bricksCollected) carried.push_back(b.Get());
    racer->OnLevelEnd(true);
    EXPECT_EQ(racer->bricksAtTheEndCount, 6);
    EXPECT_EQ(racer->bricksTotalCount(), 0);
    for (Brick* b : carried) {
        EXPECT_EQ(b->state(), Brick::BrickState::Loose);
        EXPECT_FALSE(b->isNeutral());
    }
    EXPECT_EQ(CommanderOf(racer)->events.back(), "won");
}

}  // namespace
