#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "RacerFixture.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshObstacle.h"
#include "engine/navigation/NavMeshSource.h"
#include "engine/navigation/NavMeshSystem.h"
#include "game/level/AIWayPoint.h"
#include "game/level/BombObstacle.h"
#include "game/level/BrickSpawnPoint.h"
#include "game/level/LevelFloor.h"
#include "game/racers/PlayerAICommander.h"
#include "game/racers/ValueLists.h"

namespace {

using Stackfall::Brick;
using Stackfall::PlayerAICommander;
using Stackfall::PlayerCharacter;
using engine::Vector3;
using FindPathResult = PlayerAICommander::FindPathResult;
using Strategy = PlayerAICommander::StrategyType;
using BuildStrategy = Stackfall::LevelDefinition::BridgeBuildingStrategy;

// The racer world of RacerFixture (a floor for z < 0 and a straight bridge from z = 0) with a navigation
// mesh over the floor's part z in [-20, meshEnd], and computer racers with a path agent.
class PlayerAICommanderTest : public stackfall_test::RacerFixture {
protected:
    World w;

    void BuildScene(int steps = 10, float meshEnd = 0.0f) {
        w = BuildWorld(steps, 2.0f);
        engine::GameObject* mesh = Make("NavFloor");
        const float length = meshEnd + 20.0f;
        mesh->transform()->SetPosition(Vector3(0.0f, -0.5f, -20.0f + length / 2.0f));
        mesh->AddComponent<engine::NavMeshSource>()->size = Vector3(20.0f, 1.0f, length);
        ASSERT_TRUE(runtime->GetOrAddSystem<engine::NavMeshSystem>().Rebuild());
    }

    PlayerAICommander* Computer(const Vector3& feet, int faction, bool withAgent = true) {
        PlayerCharacter* racer = Racer(feet, "NPC-" + std::to_string(faction));
        racer->SetFactionId(faction);
        racer->AssignToLevel(w.level);
        if (withAgent) {
            auto* agent = racer->gameObject()->AddComponent<engine::NavMeshAgent>();
            agent->updatePosition = false;
        }
        PlayerAICommander* ai = racer->MakeAIControllerPlayer();
        return ai;
    }

    // Starts the match for every racer of the world and lets them land on the floor.
    void Begin() {
        StartMatch(w);
        Steps(3);
        for (const auto& racer : w.level->players) {
            if (auto* ai = dynamic_cast<PlayerAICommander*>(racer->commander.Get())) {
                ai->OnLevelReset();
                ai->OnStartGameplay();
            }
        }
    }

    // A brick lying on the world's floor, in the level's list of loose bricks.
    Brick* FloorBrick(const Vector3& pos, int faction = 0) {
        engine::GameObject* go = Make("Point");
        go->transform()->SetPosition(pos);
        auto* point = go->AddComponent<Stackfall::BrickSpawnPoint>();
        point->levelFloor = w.floor;
        Brick* brick = LooseBrick(pos, faction);
        brick->AssignToLevel(w.level);
        brick->OnSpawn(faction, engine::Color::white(), point);
        return brick;
    }
};

// Settings and orderings, with a runtime for the match clock.
class PlayerAICommanderValues : public stackfall_test::RacerFixture {};

TEST_F(PlayerAICommanderValues, RetaliationMarginRoundsHalvesToEven) {
    PlayerAICommander ai;
    const std::vector<std::pair<float, int>> cases = {{0.0f, 1}, {0.25f, 2}, {0.5f, 2}, {0.75f, 2}, {1.0f, 3}};
    for (const auto& [aggressiveness, margin] : cases) {
        ai.aiConfig.aggresiveness = aggressiveness;
        EXPECT_EQ(ai.RetaliationKnockdownMargin(), margin) << aggressiveness;
    }
}

// Revenge needs more knock-downs than the threshold and a lead of more than the margin.
TEST_F(PlayerAICommanderValues, RevengeIsDueOnlyPastTheThresholdAndTheMargin) {
    struct Case {
        float aggressiveness;
        int threshold, knockdowns, retaliations;
        bool asking;
    };
    const std::vector<Case> cases = {{0.0f, 1, 2, 0, true},  {0.0f, 1, 2, 1, false}, {0.0f, 2, 2, 0, false},
                                     {1.0f, 0, 4, 0, true},  {1.0f, 0, 3, 0, false}, {1.0f, 0, 5, 1, true},
                                     {1.0f, 0, 5, 2, false}};
    for (const Case& c : cases) {
        PlayerAICommander ai;
        ai.aiConfig.aggresiveness = c.aggressiveness;
        ai.aiConfig.revengeKnockdownThreshold = c.threshold;
        ai.otherPlayers.resize(1);
        ai.otherPlayers[0].knockdownCount = c.knockdowns;
        ai.otherPlayers[0].retaliationKnockdownCount = c.retaliations;
        ai.RefreshOpponentRelations();
        EXPECT_EQ(ai.otherPlayers[0].isAskingForBeating, c.asking)
            << c.aggressiveness << " " << c.threshold << " " << c.knockdowns << " " << c.retaliations;
    }
}

// Equal records keep their order and no record is before itself, on any standard library.
TEST_F(PlayerAICommanderValues, OpponentOrderIsAStrictStableOrdering) {
    std::vector<PlayerAICommander::OtherPlayer> list(4);
    for (size_t i = 0; i < list.size(); ++i) list[i].knockdownCount = int(i);
    list[2].onWayForCollision = true;
    list[2].collisionTime = 1.0f;
    list[3].onWayForCollision = true;
    list[3].collisionTime = 0.5f;
    for (const auto& record : list) EXPECT_EQ(PlayerAICommander::CompareOpponentsByCollision(record, record), 0);
    Stackfall::ValueLists::StableSort(list, [](const auto& a, const auto& b) {
        return PlayerAICommander::CompareOpponentsByCollision(a, b) < 0;
    });
    std::vector<int> order;
    for (const auto& record : list) order.push_back(record.knockdownCount);
    EXPECT_EQ(order, (std::vector<int>{3, 2, 0, 1}));
}

TEST_F(PlayerAICommanderValues, BridgeOrderFollowsTheStrategy) {
    using Data = PlayerAICommander::BridgeData;
    Data fast{.bridge = {}, .stepsByActiveFactions = 4, .aggressorStartingSteps = 0, .bricksNeededToComplete = 3, .localPlayerSteps = 0, .dist = 9.0f};
    Data aggressor{.bridge = {}, .stepsByActiveFactions = 4, .aggressorStartingSteps = 2, .bricksNeededToComplete = 8, .localPlayerSteps = 0, .dist = 1.0f};
    Data quiet{.bridge = {}, .stepsByActiveFactions = 0, .aggressorStartingSteps = 0, .bricksNeededToComplete = 9, .localPlayerSteps = 0, .dist = 1.0f};
    PlayerAICommander ai;
    ai.aiConfig.buildStrategy = BuildStrategy::BuildTheFastest;
    EXPECT_LT(ai.CompareBridgeData(fast, aggressor), 0);
    EXPECT_LT(ai.CompareBridgeData(fast, quiet), 0);
    ai.aiConfig.buildStrategy = BuildStrategy::BlockAggressors;
    EXPECT_LT(ai.CompareBridgeData(aggressor, fast), 0);
    ai.aiConfig.buildStrategy = BuildStrategy::DontInterfere;
    EXPECT_LT(ai.CompareBridgeData(quiet, fast), 0);
    EXPECT_EQ(ai.CompareBridgeData(fast, fast), 0);
}

// A goal half a unit above the mesh (a bridge's fallback entrance, a brick's centre) is reached; one the
// mesh does not come near is not; a racer off the mesh has no path at all.
TEST_F(PlayerAICommanderTest, PathQueriesJudgeTheSpotUnderTheGoal) {
    BuildScene(10, -6.0f);
    PlayerAICommander* ai = Computer(Vector3(0.0f, 0.0f, -12.0f), 0);
    PlayerAICommander* offMesh = Computer(Vector3(0.0f, 0.0f, -2.0f), 1);
    Begin();
    EXPECT_EQ(ai->FindPathTo(Vector3(3.0f, 0.5f, -10.0f), 0.4f), FindPathResult::Success);
    EXPECT_EQ(ai->FindPathTo(w.bridge->GetEntranceWaypointPos(), 0.4f), FindPathResult::Failure);
    EXPECT_EQ(ai->FindPathTo(Vector3(3.0f, 3.0f, -10.0f), 0.4f), FindPathResult::Failure);
    EXPECT_EQ(offMesh->FindPathTo(Vector3(3.0f, 0.0f, -10.0f), 0.4f), FindPathResult::Unavailable);
}

TEST_F(PlayerAICommanderTest, AHuntWithNoSpeedReplansAtTheLongestInterval) {
    BuildScene();
    PlayerAICommander* ai = Computer(Vector3(0.0f, 0.0f, -12.0f), 0);
    PlayerAICommander* rival = Computer(Vector3(3.0f, 0.0f, -12.0f), 1);
    Begin();
    ai->player->runSpeed = 0.0f;
    ASSERT_TRUE(ai->MoveToEnemy(rival->player.Get()));
    EXPECT_EQ(ai->enemyHuntUpdateInterval, PlayerAICommander::ENEMY_HUNT_UPDATE_INTERVAL);
}

// A brick the mesh does not reach is listed and left alone while it stays put; knocked more than 0.1 away
// it is considered again. A racer off the mesh gives up at once and lists nothing.
TEST_F(PlayerAICommanderTest, UnreachableBricksWaitWhileTheyStayPut) {
    BuildScene(10, -6.0f);
    PlayerAICommander* ai = Computer(Vector3(0.0f, 0.0f, -12.0f), 0);
    PlayerAICommander* offMesh = Computer(Vector3(0.0f, 0.0f, -2.0f), 0);
    Brick* far = FloorBrick(Vector3(0.0f, 0.05f, -1.0f));
    Begin();
    EXPECT_EQ(offMesh->FindBrickAndPath(), nullptr);
    EXPECT_TRUE(offMesh->unreachableBricks.empty());

    w.level->matchTime = 1.0f;
    EXPECT_EQ(ai->FindBrickAndPath(), nullptr);
    ASSERT_EQ(ai->unreachableBricks.size(), 1u);
    EXPECT_FALSE(ai->TryToCollect());
    w.level->matchTime = 15.0f;
    EXPECT_FALSE(ai->ReevaluateUnreachableBricks());
    w.level->matchTime = 16.5f;
    EXPECT_FALSE(ai->ReevaluateUnreachableBricks());
    EXPECT_FLOAT_EQ(ai->unreachableBricks[0].failTime, 16.5f);  // waits another 15 s
    far->transform()->SetPosition(Vector3(0.0f, 0.05f, -1.2f));
    w.level->matchTime = 30.0f;
    EXPECT_FALSE(ai->ReevaluateUnreachableBricks());
    w.level->matchTime = 31.6f;
    EXPECT_TRUE(ai->ReevaluateUnreachableBricks());
    EXPECT_TRUE(ai->unreachableBricks.empty());
}

// After a long match, a retry re-checks the list on the new match's clock.
TEST_F(PlayerAICommanderTest, ARetryRechecksUnreachableBricksOnTheNewClock) {
    BuildScene(10, -6.0f);
    PlayerAICommander* ai = Computer(Vector3(0.0f, 0.0f, -12.0f), 0);
    Brick* far = FloorBrick(Vector3(0.0f, 0.05f, -1.0f));
    Begin();
    w.level->matchTime = 205.0f;
    ai->OnFixedUpdateControl();
    ASSERT_GT(ai->unreachableBricksReevalTime, 200.0f);
    w.level->matchTime = 0.0f;
    ai->OnStartGameplay();
    w.level->matchTime = 1.0f;
    ai->AddUnrechableBrick(far);
    far->transform()->SetPosition(Vector3(0.0f, 0.05f, -1.5f));
    ai->strategy = Strategy::MovingToTarget;  // nothing but the re-check runs in the step
    float considered = -1.0f;
    for (float t = 1.0f; t <= 25.0f && considered < 0.0f; t += 0.02f) {
        w.level->matchTime = t;
        ai->OnFixedUpdateControl();
        if (!ai->IsBrickUnreachable(far)) considered = t;
    }
    ASSERT_GT(considered, 0.0f);
    EXPECT_LE(considered - 1.0f, 20.0f);
}

// More unreachable bricks than any fixed room: one search tries each once and ends.
TEST_F(PlayerAICommanderTest, TheBrickSearchEndsWithManyUnreachableBricks) {
    BuildScene(10, -6.0f);
    PlayerAICommander* ai = Computer(Vector3(0.0f, 0.0f, -12.0f), 0);
    for (int i = 0; i < 40; ++i) FloorBrick(Vector3(-9.0f + 0.45f * float(i), 0.05f, -1.5f));
    Begin();
    ai->unreachableBricks.clear();
    EXPECT_EQ(ai->FindBrickAndPath(), nullptr);
    EXPECT_EQ(ai->unreachableBricks.size(), 40u);
}

TEST_F(PlayerAICommanderTest, ATakenTargetBrickIsReplacedInTheNextStep) {
    BuildScene();
    PlayerAICommander* ai = Computer(Vector3(0.0f, 0.0f, -12.0f), 0);
    PlayerAICommander* rival = Computer(Vector3(5.0f, 0.0f, -18.0f), 1);
    Brick* near = FloorBrick(Vector3(0.0f, 0.05f, -8.0f));
    Brick* next = FloorBrick(Vector3(-5.0f, 0.05f, -12.0f));
    Begin();
    ASSERT_EQ(ai->strategy, Strategy::Collect);
    ASSERT_EQ(ai->targetBrick.Get(), near);
    near->PickUp(rival->player.Get(), true);
    ai->OnFixedUpdateControl();
    EXPECT_EQ(ai->targetBrick.Get(), next);
}

// Running into a wall for a second is being stuck; lying knocked down is not.
TEST_F(PlayerAICommanderTest, TheStuckDetectorFiresAgainstAWallButNotWhileKnockedDown) {
    BuildScene();
    Box("Wall", Vector3(0.0f, 1.0f, -10.0f), Vector3(20.0f, 2.0f, 0.4f))->gameObject()->SetLayer(
        Stackfall::GameLayers::GROUND);
    PlayerAICommander* walled = Computer(Vector3(0.0f, 0.0f, -11.0f), 0, false);
    PlayerAICommander* down = Computer(Vector3(6.0f, 0.0f, -16.0f), 1, false);
    Begin();
    for (PlayerAICommander* ai : {walled, down}) {
        ai->strategy = Strategy::MovingToTarget;  // nothing re-plans in the step
        ai->SetStraightPathTo(ai->player->GetWorldPos() + Vector3(0.0f, 0.0f, 4.0f));
        ai->MoveAlongPath(&PlayerAICommander::StopMoving, &PlayerAICommander::StopMoving);
    }
    down->player->KnockDown(nullptr);
    Steps(70);
    EXPECT_FALSE(walled->isMoving);
    ASSERT_EQ(down->player->state, PlayerCharacter::CharaState::KnockedDown);
    EXPECT_TRUE(down->isMoving);
}

// Attacks for fun come every 5 s at aggressiveness 1 and only at a running racer on the same floor, off
// bridges.
TEST_F(PlayerAICommanderTest, AttacksForFunKeepToTheirTimeAndTargets) {
    BuildScene();
    PlayerAICommander* ai = Computer(Vector3(0.0f, 0.0f, -12.0f), 0);
    PlayerAICommander* rival = Computer(Vector3(2.0f, 0.0f, -12.0f), 1);
    ai->aiConfig.aggresiveness = 1.0f;
    ai->aiConfig.attackForFun = true;
    Begin();
    ai->player->AddFreeBricks(5);
    PlayerCharacter* other = rival->player.Get();
    ASSERT_EQ(ai->otherPlayers.size(), 1u);  // its own racer is no opponent
    EXPECT_EQ(ai->otherPlayers[0].player.Get(), other);
    EXPECT_FALSE(ai->ItsTimeToAttackForFun());
    w.level->matchTime = 5.1f;
    EXPECT_TRUE(ai->ItsTimeToAttackForFun());
    EXPECT_TRUE(ai->CanAttackPlayer(other));
    EXPECT_TRUE(ai->TryToFight(true));
    EXPECT_EQ(ai->strategy, Strategy::Fight);
    EXPECT_EQ(ai->targetEnemy.Get(), other);

    other->state = PlayerCharacter::CharaState::Jumping;
    EXPECT_FALSE(ai->CanAttackPlayer(other));
    other->state = PlayerCharacter::CharaState::Running;
    other->bridge = w.bridge;
    EXPECT_FALSE(ai->CanAttackPlayer(other));
    other->bridge = nullptr;
    other->levelFloor = nullptr;
    EXPECT_FALSE(ai->CanAttackPlayer(other));
}

// A human on a lower tier is ahead: threefold speed off bridges, and no fights.
TEST_F(PlayerAICommanderTest, AHumanAheadSpeedsTheComputerUpOffBridges) {
    BuildScene();
    PlayerAICommander* ai = Computer(Vector3(0.0f, 0.0f, -12.0f), 0);
    PlayerAICommander* human = Computer(Vector3(2.0f, 0.0f, -12.0f), 1);
    engine::GameObject* aheadGo = Make("Ahead");
    auto* ahead = aheadGo->AddComponent<Stackfall::LevelFloor>();
    w.floor->tier = 1;
    ahead->tier = 0;
    Begin();
    human->player->isLocalPlayer = true;
    human->player->levelFloor = ahead;
    ai->player->AddFreeBricks(5);
    ai->OnLevelFloorPlayersChanged(w.floor);
    EXPECT_TRUE(ai->localPlayerGotAhead);
    EXPECT_FLOAT_EQ(ai->player->cheatSpeedMultiplier, PlayerAICommander::RUBBERBANDING_SPEED_SCALE);
    ai->player->bridge = w.bridge;
    ai->OnBridgeEneterd(w.bridge);
    EXPECT_FLOAT_EQ(ai->player->cheatSpeedMultiplier, 1.0f);
    ai->player->bridge = nullptr;
    human->player->levelFloor = w.floor;
    ai->aiConfig.fightEvenIfOpponentGetsAhead = true;
    EXPECT_TRUE(ai->TryToFight(false));  // the same floor again: nobody is ahead
    human->player->levelFloor = ahead;
    EXPECT_FALSE(ai->TryToFight(false));
}

// A stronger racer running at the computer makes it run 7 units off to one side.
TEST_F(PlayerAICommanderTest, AThreatHeadingAtTheComputerSendsItSideways) {
    BuildScene();
    PlayerAICommander* ai = Computer(Vector3(0.0f, 0.0f, -8.0f), 0);
    PlayerAICommander* bully = Computer(Vector3(0.0f, 0.0f, -16.0f), 1);
    Begin();
    bully->SetEnabled(false);
    ai->SetEnabled(false);  // it stands and looks only when asked
    bully->player->AddFreeBricks(10);
    bully->player->RunToTarget(ai->player->GetWorldPos(), 1.0f, 0.1f, nullptr);
    Steps(20);
    ASSERT_TRUE(ai->TryToEvade());
    EXPECT_EQ(ai->strategy, Strategy::Evade);
    const Vector3 from = ai->player->GetWorldPos();
    const Vector3 to = ai->pathPoints[size_t(ai->pathPointCount - 1)];
    EXPECT_NEAR(std::fabs(to.x - from.x), 7.0f, 0.5f);
    EXPECT_NEAR(to.z, from.z, 0.5f);
}

// Laying the last brick turns the computer round; laying the top step sends it out through the exit.
TEST_F(PlayerAICommanderTest, BuildingEndsDownTheBridgeOrOutThroughItsExit) {
    BuildScene(10);
    PlayerAICommander* ai = Computer(Vector3(0.0f, 0.0f, -5.0f), 0);
    Begin();
    ai->targetBridge = w.bridge;
    ai->strategy = Strategy::Build;
    ai->bridgeBuildState = PlayerAICommander::BuildState::BuildingUp;
    ai->player->AddFreeBricks(2);
    ai->OnBrickPutDown(w.bridge, 9);
    const Vector3 exit = w.bridge->GetExitWaypointPos();
    EXPECT_EQ(ai->pathPoints[size_t(ai->pathPointCount - 1)], exit);

    ai->bridgeBuildState = PlayerAICommander::BuildState::BuildingUp;
    ai->player->RemoveAllBricks();
    ai->OnBrickPutDown(w.bridge, 4);
    EXPECT_EQ(ai->bridgeBuildState, PlayerAICommander::BuildState::MovingDown);
    EXPECT_EQ(ai->pathPoints[size_t(ai->pathPointCount - 1)], w.bridge->GetEntranceWaypointPos());
}

// A bridge of 100 steps fills the 100 points with steps: the exit falls off the end.
TEST_F(PlayerAICommanderTest, AHundredStepClimbIsCutAtAHundredPoints) {
    BuildScene(100);
    PlayerAICommander* ai = Computer(Vector3(0.0f, 0.0f, -5.0f), 0);
    Begin();
    ai->AddBridgeWayPoints(w.bridge, 0, 99);
    EXPECT_EQ(ai->pathPointCount, PlayerAICommander::MAX_PATH_POINTS);
    EXPECT_EQ(ai->pathPoints[99], w.bridge->GetStepWorldPos(99));
}

// A higher-ranked computer's bridge is left alone with DontInterfere, and taken otherwise.
TEST_F(PlayerAICommanderTest, DontInterfereAvoidsTheBridgesOfHigherRankedComputers) {
    BuildScene();
    PlayerAICommander* ai = Computer(Vector3(0.0f, 0.0f, -6.0f), 0);
    PlayerAICommander* boss = Computer(Vector3(3.0f, 0.0f, -6.0f), 1);
    boss->aiConfig.peckingOrder = 0.9f;
    Begin();
    w.bridge->BuildAllSteps(1, engine::Color::white());
    ai->player->AddFreeBricks(3);
    ai->aiConfig.buildStrategy = BuildStrategy::DontInterfere;
    EXPECT_EQ(ai->FindTargetBridgeAndPath(), nullptr);
    ai->aiConfig.buildStrategy = BuildStrategy::BuildTheFastest;
    EXPECT_EQ(ai->FindTargetBridgeAndPath(), w.bridge);
    EXPECT_EQ(ai->FindTargetBridgeAndPath(), w.bridge);
    EXPECT_EQ(ai->sortedBridgeList.size(), 1u);  // candidates of earlier searches do not pile up
}

// The world's bridge has no authored way points: the computer walks to its fallback entrance and builds.
TEST_F(PlayerAICommanderTest, ABridgeWithoutWayPointsIsChosenAndBuilt) {
    BuildScene();
    PlayerAICommander* ai = Computer(Vector3(2.0f, 0.0f, -8.0f), 0);
    ai->aiConfig.minBricksToBuild = 0;
    Begin();
    ASSERT_FALSE(w.bridge->entranceWayPoint);
    ai->player->AddFreeBricks(4);
    ai->DoWhatever();
    EXPECT_EQ(ai->strategy, Strategy::Build);
    EXPECT_EQ(ai->targetBridge.Get(), w.bridge);
    for (int i = 0; i < 400 && ai->player->bricksPutDownCount == 0; ++i) Steps(1);
    EXPECT_GT(ai->player->bricksPutDownCount, 0);
}

}  // namespace

// Past twice its reference time a match has the computer bring the shortest bridge's bricks (less the one
// "more than" adds) before it climbs, so rivals painting over a few steps at a time cannot hold it off.
TEST_F(PlayerAICommanderTest, ALongMatchSendsTheComputerToBuildWithAWholeBridgesBricks) {
    BuildScene(10);
    PlayerAICommander* ai = Computer(Vector3(0.0f, 0.0f, -5.0f), 0);
    ai->aiConfig.minBricksToBuild = 3;
    Begin();
    ASSERT_EQ(ai->player->levelFloor.Get(), w.floor);
    w.level->baseCompletionTime = 50.0f;
    w.level->matchTime = 99.0f;
    EXPECT_EQ(ai->BricksToGoBuilding(), 3);
    w.level->matchTime = 100.0f;
    EXPECT_EQ(ai->BricksToGoBuilding(), 9);
    ai->player->brickCapacity = 5;  // no more than it can carry
    EXPECT_EQ(ai->BricksToGoBuilding(), 4);
    ai->aiConfig.minBricksToBuild = 6;  // never fewer than its own setting
    EXPECT_EQ(ai->BricksToGoBuilding(), 6);
}

// The mesh is cut round an armed bomb by the racer's radius only: the corners of a path past it are moved
// out by the margin, so a racer turning early at one does not run into it. A spent bomb moves nothing.
TEST_F(PlayerAICommanderTest, PathCornersKeepClearOfAnArmedObstacle) {
    BuildScene();
    engine::GameObject* go = Make("Bomb");
    go->SetActive(false);
    go->transform()->SetPosition(Vector3(0.0f, 0.0f, -10.0f));
    auto* cut = go->AddComponent<engine::NavMeshObstacle>();
    cut->size = Vector3(1.0f, 1.2f, 1.0f);
    cut->center = Vector3(0.0f, 0.6f, 0.0f);
    auto* bomb = go->AddComponent<Stackfall::BombObstacle>();
    bomb->navObastacle = cut;
    go->SetActive(true);
    w.floor->obstacles.emplace_back(bomb);
    PlayerAICommander* ai = Computer(Vector3(0.2f, 0.0f, -16.0f), 0);
    Begin();
    const float clear = 0.5f * std::hypot(1.0f, 1.0f) + ai->player->charaRadius() +
                        PlayerAICommander::OBSTACLE_CORNER_MARGIN;
    ASSERT_EQ(ai->FindPathTo(Vector3(0.0f, 0.0f, -4.0f), ai->player->charaRadius()), FindPathResult::Success);
    ASSERT_GE(ai->pathPointCount, 3) << "the path bends round the bomb";
    for (int i = 1; i + 1 < ai->pathPointCount; ++i) {
        const Vector3& c = ai->pathPoints[size_t(i)];
        EXPECT_GE(std::hypot(c.x, c.z + 10.0f), clear - 0.01f) << "corner " << i;
    }
    cut->SetEnabled(false);
    ASSERT_EQ(ai->FindPathTo(Vector3(0.0f, 0.0f, -4.0f), ai->player->charaRadius()), FindPathResult::Success);
    EXPECT_EQ(ai->pathPointCount, 2) << "nothing left to go round";
}
