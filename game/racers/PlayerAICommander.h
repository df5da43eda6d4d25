#pragma once

// The computer racer's commander. Sections:
//   [SECTION] Types and constants
//   [SECTION] Fields
//   [SECTION] Settings and derived values
//   [SECTION] Hooks
//   [SECTION] Decision chains, fighting and evasion
//   [SECTION] Paths, bridges, bricks, targets and wandering

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "engine/core/Cloneable.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshPath.h"
#include "game/data/LevelDefinition.h"
#include "game/racers/PlayerCommanderBase.h"

namespace Stackfall {

class Brick;
class Bridge;
class BridgeGate;
class Level;
class LevelFloor;
class PlayerCharacter;
class PlayerTransporter;

// Decides again and again what its racer does next (collect bricks, build a bridge, hunt an opponent it
// can knock over, dodge one that would knock it over, run to a transporter or the finish, or wander) and
// drives the racer along a path of points with RunToTarget. The level's per-racer settings (aiConfig)
// shape it. Path callbacks and racer events re-enter the decision chains; every buffer and callback is
// made once, so a warm commander allocates nothing.
class PlayerAICommander : public engine::Cloneable<PlayerAICommander, PlayerCommanderBase> {
public:
    // [SECTION] Types and constants
    using BridgeBuildingStrategy = LevelDefinition::BridgeBuildingStrategy;
    // What a path ends in: a step of this commander, so handing one over never allocates.
    using Callback = void (PlayerAICommander::*)();

    enum class StrategyType : int32_t { Collect = 0, Build = 1, Fight = 2, Evade = 3, MovingToTarget = 4, WanderAround = 5 };
    enum class FindPathResult : int32_t { Success = 0, Failure = 1, Unavailable = 2 };
    enum class BuildState : int32_t { MovingToBridge = 0, BuildingUp = 1, MovingDown = 2 };

    static constexpr float RUBBERBANDING_SPEED_SCALE = 3.0f;
    static constexpr float WANDER_AROUND_DURATION = 3.0f;
    static constexpr float UNREACHABLE_TIMEOUT = 15.0f;
    static constexpr float STATIC_BRICK_MARGIN = 0.1f;
    static constexpr float MAX_ALLOWED_SEGMENT_DIST_OVERSHOOT = 0.4f;
    static constexpr float UNREACHABLE_BRICK_REEVALUATION_INTERVAL = 5.0f;
    static constexpr float TARGET_THRESH = 0.2f;
    static constexpr float STUCK_TEST_INTERVAL = 1.0f;
    static constexpr float STUCK_DETECTION_MIN_DIST_FACTOR = 0.2f;
    static constexpr float OPPONENT_CHECK_INTERVAL = 0.24f;
    static constexpr float ATTACK_FOR_FUN_MIN_INTERVAL = 5.0f;
    static constexpr float ATTACK_FOR_FUN_MAX_INTERVAL = 60.0f;
    static constexpr float ATTACK_FOR_FUN_MAX_TRAVEL_TIME = 3.0f;
    static constexpr float ATTACK_FOR_FUN_MIN_DIST = 5.0f;
    static constexpr float ENEMY_HUNT_UPDATE_INTERVAL = 0.5f;
    static constexpr float EVASION_INITIAL_PREDITION_TIME = 2.5f;
    static constexpr float EVASION_SUCCESS_PREDICTION_TIME = 3.0f;
    static constexpr float EVASION_RADIUS_PADDING = 0.3f;
    static constexpr float EVASION_SEGMENT_DIST = 7.0f;
    static constexpr float BRIDGE_CHECK_DISTANCE_MIN = 10.0f;
    static constexpr float BRIDGE_CHECK_DISTANCE_MAX = 50.0f;
    static constexpr float RETALIATION_PERIOD_MIN = 5.0f;
    static constexpr float RETALIATION_PERIOD_MAX = 60.0f;
    static constexpr float ENEMY_CHASE_STUCK_TIMEOUT = 30.0f;
    static constexpr int RETALIATION_KNOCKDOWN_MARGIN_MIN = 1;
    static constexpr int RETALIATION_KNOCKDOWN_MARGIN_MAX = 3;
    static constexpr int MAX_PATH_POINTS = 100;
    static constexpr int MAX_OTHER_PLAYERS = 8;
    static constexpr int MAX_BRIDGE_CANDIDATES = 8;
    // How far above or below a goal its mesh point may lie for a path there to count as arriving.
    static constexpr float GOAL_MESH_VERTICAL_REACH = 1.0f;
    // Stuck this near a bridge's entrance, the racer counts as arrived: others crowd the spot itself.
    static constexpr float CROWDED_GOAL_DISTANCE = 1.5f;
    // How much further than touching distance a path's corners keep from an armed obstacle.
    static constexpr float OBSTACLE_CORNER_MARGIN = 0.5f;
    // Stuck walking down at this step or below, the racer counts as down: racers coming up hold the foot.
    static constexpr int CROWDED_BOTTOM_STEP = 1;
    // Stuck this many times in a row within this distance, the racer walks off to a wandering point.
    static constexpr int REPEATED_STUCK_LIMIT = 2;
    static constexpr float REPEATED_STUCK_DISTANCE = 1.0f;
    static constexpr float CROWD_ESCAPE_DISTANCE = 4.0f;
    // Standing within this distance (plan view) for this long while it could run, the racer walks off.
    static constexpr float STAND_STILL_RADIUS = 1.0f;
    static constexpr float STAND_STILL_TIMEOUT = 2.0f;
    // A match this many times its reference time long has racers bring a whole bridge's bricks at once.
    static constexpr float LONG_MATCH_FACTOR = 2.0f;

    static const std::array<float, 9> EvasionAngleOptions;
    static const std::array<float, 4> EvasionRangeOptions;

    // The AI's record of one opponent.
    class OtherPlayer {
    public:
        engine::Ref<PlayerCharacter> player;
        // The opponent's settings when a computer racer steers it, else none.
        std::optional<LevelDefinition::AIConfig> aiConfig;
        int knockdownCount = 0;
        float lastKnockdownTime = 0.0f;
        int retaliationKnockdownCount = 0;
        bool isAskingForBeating = false;
        bool gotStuckOnWayToHim = false;
        float stuckTime = 0.0f;
        bool onWayForCollision = false;
        float collisionTime = 0.0f;
    };

    // One candidate bridge.
    struct BridgeData {
        engine::Ref<Bridge> bridge;
        int stepsByActiveFactions = 0;
        int aggressorStartingSteps = 0;
        int bricksNeededToComplete = 0;
        int localPlayerSteps = 0;
        float dist = 0.0f;
    };

    class UnreachableBrick {
    public:
        engine::Ref<Brick> brick;
        engine::Vector3 lastPos;
        float failTime = 0.0f;

        // Gone, not pickable by the racer's faction, or lying where it was given up.
        bool CheckIfStillUnreachable(const PlayerCharacter& chara) const;
    };

    // [SECTION] Fields
    engine::Ref<Level> level;
    engine::Ref<PlayerCharacter> lastAggressor;
    StrategyType strategy = StrategyType::Collect;
    engine::Ref<Brick> targetBrick;
    engine::Ref<engine::NavMeshAgent> agent;
    LevelDefinition::AIConfig aiConfig;
    engine::NavMeshPath path{MAX_PATH_POINTS};
    std::array<engine::Vector3, MAX_PATH_POINTS> pathPoints{};
    int curPathPoint = 0;
    int pathPointCount = 0;
    float expectedTimeOnTarget = 0.0f;
    float maxTargetReachEndTime = 0.0f;
    bool isMoving = false;
    float movementPower = 0.0f;
    float pathSegmentWidth = 0.4f;
    float pathSegmentEstimatedDistTraveled = 0.0f;
    float pathSegmentTimeSpentMoving = 0.0f;
    engine::Vector3 pathSegmentStartPos;
    engine::Vector3 pathSegmentEndPos;
    float pathSegmentFlatDist = 0.0f;
    bool wasPlayerMovingLastFrame = false;
    float stuckDetectionElapsed = 0.0f;
    float stuckDetectionActualDistTraveled = 0.0f;
    float stuckDetectionEstimatedDistTraveled = 0.0f;
    engine::Vector3 stuckDetectionStartPos;
    engine::Vector3 stuckDetectionPrevPos;
    float wanderingAroundDuration = 0.0f;
    float wanderingAroundElapsed = 0.0f;
    Callback onReachedTarget = nullptr;
    Callback onGotStuck = nullptr;
    engine::Ref<PlayerCharacter> targetEnemy;
    float lastAttackTime = 0.0f;
    float nextAttackInterval = 0.0f;
    float opponentCheckElapsed = 0.0f;
    bool someoneGotAhead = false;
    bool localPlayerGotAhead = false;
    engine::Ref<Bridge> targetBridge;
    BuildState bridgeBuildState = BuildState::MovingToBridge;
    bool bridgeLockRecheckFlag = false;
    bool isMovingUpTheBridge = false;
    std::vector<UnreachableBrick> unreachableBricks;
    float unreachableBricksReevalTime = 0.0f;
    bool newBricksToCheckFlag = false;
    std::vector<OtherPlayer> otherPlayers;
    engine::Ref<PlayerTransporter> targetTransporter;
    // The racer's arrival callback for every path point, made once.
    std::function<void()> moveToNextPathPoint;
    Callback onMovedDownTheBridge = &PlayerAICommander::OnMovedDownTheBridge;
    Callback onTargetBrickReached = &PlayerAICommander::OnTargetBrickReached;
    Callback onStuckOnTheWayToBrick = &PlayerAICommander::OnStuckOnTheWayToBrick;
    float enemyHuntTimeElapsed = 0.0f;
    engine::Vector3 predictedEnemyPosition;
    float enemyHuntUpdateInterval = 0.0f;
    float enemyHuntUpdateElapsed = 0.0f;
    bool beganTransport = false;
    std::vector<BridgeData> sortedBridgeList;
    engine::Vector3 debugTargetPoint;
    // A transporter that did not take the racer when it got there; skipped until the racer changes floor.
    engine::Ref<PlayerTransporter> refusedTransporter;
    int repeatedStuckCount = 0;
    engine::Vector3 standAnchor;
    float standElapsed = 0.0f;
    engine::Vector3 lastStuckPos;

    PlayerAICommander();
    // A copy starts with no plan, records or targets, as a new commander would; settings are kept.
    PlayerAICommander(const PlayerAICommander& other);

    // [SECTION] Settings and derived values
    void ApplyConfig(const LevelDefinition::AIConfig& config) { aiConfig = config; }
    float GetCurrentTime() const;
    bool ItsTimeToAttackForFun() const;
    int RetaliationKnockdownMargin() const;
    float RetaliationPeriodDuration() const;
    float bridgeCheckDist() const;
    OtherPlayer* GetOtherPlayer(const PlayerCharacter* otherGuy);
    bool IsOtherPlayerProtected(const OtherPlayer& other) const;
    bool CanAttackPlayer(const PlayerCharacter* otherGuy) const;
    BridgeBuildingStrategy GetCurrentBuildStrategy() const;
    int BricksToGoBuilding() const;

    // [SECTION] Hooks
    void OnLevelReset() override;
    void OnStartGameplay() override;
    void OnLevelEnd(bool victory) override;
    void OnKnockedSomebodyDown(PlayerCharacter* victim) override;
    void OnKnockedDownBySomebody(PlayerCharacter* otherGuy) override;
    void OnGotUpFromKnockDown() override;
    void OnPlayerRespawned() override;
    void OnLevelFloorPlayersChanged(LevelFloor* floor) override;
    void OnBridgeEneterd(Bridge* bridge) override;
    void OnBridgeExited(Bridge* bridge) override;
    void OnStartTransport(PlayerTransporter* transporter) override;
    void OnEndTransport() override;
    void OnBrickPickedUp(Brick* brick) override;
    void OnBrickPutDown(Bridge* bridge, int step) override;
    void OnBridgeLockChanged(int mask) override;
    void OnGateEntered(BridgeGate* gate) override;
    void OnLevelFloorEneterd(LevelFloor* floor) override;
    void OnUpdateControl() override {}
    void OnFixedUpdateControl() override;

    // [SECTION] Decision chains, fighting and evasion
    void DoWhatever();
    void GoAndCollectOrWhatever();
    void GoAndBuildOrWhatever();
    void GoAndFightOrWhatever();
    bool TryToFight(bool revengeOnly);
    bool TryToGetRevange() { return TryToFight(true); }
    bool TryToEvade();
    int PredictCollisions(float predictionTime);
    void EvadeFurherOrWhatever();
    bool TryToHuntDownEnemy(PlayerCharacter* enemy);
    bool MoveToEnemy(PlayerCharacter* enemy);
    bool FindPathToEnemy(PlayerCharacter* enemy, float interval);
    static engine::Vector3 PredictPlayerPosition(const PlayerCharacter& chara, float time);
    void ContinueHuntingEnemy();
    void OnGotStuckHuntingEnemy();
    void UpdateFighting();
    void RefreshOpponentRelations();
    void UpdateRubberbanding();
    void ResetAttackTimer();
    int CompareOtherPlayersAskingToTrouble(const OtherPlayer& a, const OtherPlayer& b) const;
    static int CompareOpponentsByCollision(const OtherPlayer& a, const OtherPlayer& b);

    // [SECTION] Paths, bridges, bricks, targets and wandering
    FindPathResult FindPathTo(const engine::Vector3& worldPos, float radius);
    void SetStraightPathTo(const engine::Vector3& worldPos);
    void KeepCornersOffObstacles();
    void ClearPathPoints();
    void AddPathPoint(const engine::Vector3& worldPos);
    void MoveAlongPath(Callback reached, Callback stuck);
    void MoveToNextPathPoint();
    void StopMoving();
    void TrackMovement();
    void BeginStuckDetection();
    void CheckIfStuck();

    bool TryToBuild();
    Bridge* FindTargetBridgeAndPath();
    BridgeData CreateBridgeData(Bridge* bridge, int aggressorFactionMask, int otherFactionsMask,
                                int localPlayerFactionMask) const;
    int CompareBridgeData(const BridgeData& a, const BridgeData& b) const;
    // Not transitive (near distances count as equal): never hand it to a sort.
    int CompareBridgesByDistance(const BridgeData& a, const BridgeData& b) const;
    void AddBridgeWayPoints(Bridge* bridge, int stepFrom, int stepTo);
    void MoveUpTheBridge();
    void MoveDownTheBridge();
    void MoveThroughBridgeGate();
    void OnMovedDownTheBridge();
    void OnStuckOnTheWayToTheBridge();
    void OnStuckMovingDownTheBridge();

    bool TryToCollect();
    Brick* FindBrickAndPath();
    Brick* GetNearestPickableBrick() const;
    bool IsBrickUnreachable(const Brick* brick) const;
    void AddUnrechableBrick(Brick* brick);
    bool ReevaluateUnreachableBricks();
    void OnTargetBrickReached();
    void OnStuckOnTheWayToBrick();

    bool TryToMoveToTarget(const engine::Vector3& pos, OrvexGameUtils::ComponentBase* target, bool forceIfNeeded);
    void UpdateMoveToTarget();
    void OnMovedToTarget();
    void OnGotStuckOnWayToTarget();
    bool TryToMoveToTransporter();
    int CompareTransporters(PlayerTransporter* a, PlayerTransporter* b) const;

    bool TryToWander();
    // A point at least minFlatDistance away (plan view) when that is set: a way out of a crowd.
    bool FindWanderingPath(float minFlatDistance = 0.0f);

protected:
    void OnInitComponent() override;
    void OnEnableComponent() override;
    void OnDisableComponent() override;

private:
    // Runs a stored path callback taken out of its field first: the callback may start a new path.
    void Invoke(Callback& slot);
    // The fall-backs after a fight, a knock-down or a failed hunt: fight on, else build, collect, wander.
    void FightOnOrWhatever();
    bool MatchRuns() const;
    void BindCallbacks();
    void RefuseUnusedTransporter();
    void StartWandering();
    void WatchStandingStill(float dt);
    void WalkOutOfTheCrowd();
};

}  // namespace Stackfall
