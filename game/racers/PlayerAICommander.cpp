/*
 * Steers a computer racer through a match by holding one strategy at a time and walking a list of
 * path points for it. Decision chains such as DoWhatever try fighting, building, riding,
 * collecting and wandering; the first attempt that finds a path sets the strategy and hands
 * MoveAlongPath two callbacks, one for arrival and one for being stuck. OnFixedUpdateControl
 * watches headway, threats and targets, and it and the callbacks lead back into a chain. The event
 * hooks keep the opponent records current, which decide whom to fight and which bridge to take.
 * FindPathTo clears both callbacks, so it must run before MoveAlongPath.
 */
#include "game/racers/PlayerAICommander.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/navigation/NavMeshObstacle.h"
#include "engine/navigation/NavMeshSystem.h"
#include "framework/math/CollisionUtils.h"
#include "game/level/AIWanderingPoint.h"
#include "game/level/Brick.h"
#include "game/level/BrickSpawnPoint.h"
#include "game/level/Bridge.h"
#include "game/level/BridgeGate.h"
#include "game/level/FinishArea.h"
#include "game/level/Level.h"
#include "game/level/LevelFloor.h"
#include "game/level/Ordering.h"
#include "game/level/PlayerObstacle.h"
#include "game/level/PlayerTransporter.h"
#include "game/level/RefLists.h"
#include "game/racers/PlayerCharacter.h"
#include "game/racers/ValueLists.h"

namespace Stackfall {
namespace {

using CharaState = PlayerCharacter::CharaState;
using engine::Mathf;
using engine::Vector3;

// Height is left out: (3, 5, 4) is 5 away from the origin here, whatever its y.
float FlatDistance(const Vector3& a, const Vector3& b) {
    const float dx = a.x - b.x;
    const float dz = a.z - b.z;
    return std::sqrt(dx * dx + dz * dz);
}

// Faction 0 gives 1 and faction 3 gives 8; the id must not be negative and must stay below the
// number of bits in an int.
int FactionBit(int factionId) { return 1 << factionId; }

// Floats compared without subtracting, which could wrap a huge difference into the wrong sign.
int Floats(float a, float b) { return (a > b) - (a < b); }

}  // namespace

// Degrees off the line straight away from the threat, in the order tried: sideways, then
// diagonals, then straight away, and last 130, which leads partly back past the threat.
// WalkOutOfTheCrowd reads the same table from the racer's back.
const std::array<float, 9> PlayerAICommander::EvasionAngleOptions = {90.0f, -90.0f, 45.0f, -45.0f, 25.0f,
                                                                     -25.0f, 0.0f,  130.0f, -130.0f};
// Fractions of the full escape distance; the angles are all tried at one length before the next
// shorter one.
const std::array<float, 4> PlayerAICommander::EvasionRangeOptions = {1.0f, 0.75f, 0.5f, 0.25f};

// A brick that is gone or not pickable for this racer counts as still unreachable, so its entry
// stays. An entry is given up when the brick is pickable and lies further than STATIC_BRICK_MARGIN
// from where it was when the attempt failed.
bool PlayerAICommander::UnreachableBrick::CheckIfStillUnreachable(const PlayerCharacter& chara) const {
    const Brick* b = brick.Get();
    if (!b || !b->IsPickable(chara.factionId)) return true;
    return (b->transform()->position() - lastPos).sqrMagnitude() <= STATIC_BRICK_MARGIN * STATIC_BRICK_MARGIN;
}

// [SECTION] Construction

PlayerAICommander::PlayerAICommander() { BindCallbacks(); }

// Takes over the agent and the settings. The stored lambda captures this, so a copied one would
// steer the commander it came from; BindCallbacks makes a new one. A new member that must survive
// cloning has to be added here.
PlayerAICommander::PlayerAICommander(const PlayerAICommander& other)
    : Cloneable(other), agent(other.agent), aiConfig(other.aiConfig) {
    BindCallbacks();
}

void PlayerAICommander::BindCallbacks() {
    pathPoints.fill(Vector3::zero());
    // Room is taken once here, so filling these lists up to the reserved size allocates nothing
    // during play.
    unreachableBricks.reserve(32);
    otherPlayers.reserve(MAX_OTHER_PLAYERS);
    sortedBridgeList.reserve(MAX_BRIDGE_CANDIDATES);
    moveToNextPathPoint = [this] { MoveToNextPathPoint(); };
}

void PlayerAICommander::OnInitComponent() {
    PlayerCommanderBase::OnInitComponent();
    agent = GetComponent<engine::NavMeshAgent>();
    if (engine::NavMeshAgent* own = agent.Get()) {
        // The agent serves path queries alone. The racer is moved through RunToTarget, and an
        // agent writing the transform as well would pull against it.
        own->updatePosition = false;
        own->updateRotation = false;
    }
}

void PlayerAICommander::OnEnableComponent() {
    PlayerCommanderBase::OnEnableComponent();
    // A commander switched on in the middle of a match plans at once instead of waiting for the
    // next hook.
    if (MatchRuns()) DoWhatever();
}

void PlayerAICommander::OnDisableComponent() {
    PlayerCharacter* chara = player.Get();
    // Stops the racer only while this commander, or none, is in charge; if another has taken over,
    // stopping would cancel the run that one ordered.
    if (chara && chara->CanBeUsed() && (!chara->commander || chara->commander.Get() == this)) chara->StopMoving();
    PlayerCommanderBase::OnDisableComponent();
}

// [SECTION] Settings and derived values

float PlayerAICommander::GetCurrentTime() const {
    // The engine clock serves only while no level is known. The two clocks have different origins,
    // so a stamp taken with one must not be compared with the other.
    if (const Level* own = level.Get()) return own->matchTime;
    return engine::Time::time();
}

bool PlayerAICommander::ItsTimeToAttackForFun() const {
    return aiConfig.attackForFun && GetCurrentTime() - lastAttackTime > nextAttackInterval;
}

int PlayerAICommander::RetaliationKnockdownMargin() const {
    return Mathf::RoundToInt(Mathf::Lerp(float(RETALIATION_KNOCKDOWN_MARGIN_MIN), float(RETALIATION_KNOCKDOWN_MARGIN_MAX),
                                         aiConfig.aggresiveness));
}

float PlayerAICommander::RetaliationPeriodDuration() const {
    return Mathf::Lerp(RETALIATION_PERIOD_MIN, RETALIATION_PERIOD_MAX, aiConfig.aggresiveness);
}

// Distance from the entrance within which the lock of the target bridge is looked at again;
// intelligence 0 gives the MIN constant and 1 the MAX.
float PlayerAICommander::bridgeCheckDist() const {
    return Mathf::Lerp(BRIDGE_CHECK_DISTANCE_MIN, BRIDGE_CHECK_DISTANCE_MAX, aiConfig.inteligence);
}

// Points into otherPlayers, so use the result at once: a sort puts another record in its place and
// a refill may leave it dangling. A racer without a record, or null, gives null.
PlayerAICommander::OtherPlayer* PlayerAICommander::GetOtherPlayer(const PlayerCharacter* otherGuy) {
    if (!otherGuy) return nullptr;
    for (OtherPlayer& other : otherPlayers) {
        if (other.player.Get() == otherGuy) return &other;
    }
    return nullptr;
}

bool PlayerAICommander::IsOtherPlayerProtected(const OtherPlayer& other) const {
    const PlayerCharacter* chara = other.player.Get();
    return chara && !chara->isDead && other.aiConfig && other.aiConfig->peckingOrder > aiConfig.peckingOrder;
}

// Adds the shared floor to the racer's own attack rule, so a hunt is given up when the rival
// changes floors.
bool PlayerAICommander::CanAttackPlayer(const PlayerCharacter* otherGuy) const {
    const PlayerCharacter* chara = player.Get();
    return chara && otherGuy && chara->CanAttackNow(otherGuy) && chara->levelFloor.Get() == otherGuy->levelFloor.Get();
}

// Racers that bring a few bricks at a time to a bridge others keep painting over take each other's steps
// for ever. Once a match has run well past its reference time, a racer brings enough to finish the
// shortest bridge of its floor in one climb (or as many as it can carry).
int PlayerAICommander::BricksToGoBuilding() const {
    const Level* own = level.Get();
    const PlayerCharacter* chara = player.Get();
    const LevelFloor* floor = chara ? chara->levelFloor.Get() : nullptr;
    // A reference time of zero or less switches the long-match rule off, and the plain minimum
    // stays in force.
    if (!own || !floor || own->baseCompletionTime <= 0.0f ||
        own->matchTime < LONG_MATCH_FACTOR * own->baseCompletionTime) {
        return aiConfig.minBricksToBuild;
    }
    int shortest = 0;
    for (const engine::Ref<Bridge>& ref : floor->bridges) {
        // Zero stands for no bridge seen yet, so the first one found sets the value and the later
        // ones can only lower it.
        if (const Bridge* bridge = ref.Get()) shortest = shortest == 0 ? bridge->maxSteps : std::min(shortest, bridge->maxSteps);
    }
    const int capacity = std::max(std::min(aiConfig.maxBricks, chara->brickCapacity), 1);
    // Callers test for more than this number, hence the -1. With a shortest bridge of 20 steps, a
    // capacity of 15 and a minimum of 5 the result is 14, so the racer sets out with 15 bricks.
    // Without a bridge the inner value is -1 and the minimum wins.
    return std::max(aiConfig.minBricksToBuild, std::min(shortest, capacity) - 1);
}

PlayerAICommander::BridgeBuildingStrategy PlayerAICommander::GetCurrentBuildStrategy() const {
    // Asked first because someoneGotAhead is set whenever localPlayerGotAhead is; the other way
    // round this strategy would never be chosen.
    if (localPlayerGotAhead) return aiConfig.buildStrategyWhenPlayerGotAhead;
    if (someoneGotAhead) return aiConfig.buildStrategyWhenSomeoneGotAhead;
    return aiConfig.buildStrategy;
}

bool PlayerAICommander::MatchRuns() const {
    const PlayerCharacter* chara = player.Get();
    if (!chara || chara->isDead || !isActiveAndEnabled()) return false;
    const Level* own = chara->level.Get();
    return own && own->matchInProgress;
}

void PlayerAICommander::Invoke(Callback& slot) {
    const Callback callback = slot;
    // The slot is emptied before the call, since the callback usually plans a new path and stores
    // new callbacks in the same slot. Emptying it afterwards would wipe those.
    slot = nullptr;
    if (callback) (this->*callback)();
}

// [SECTION] Hooks

void PlayerAICommander::OnLevelReset() {
    PlayerCommanderBase::OnLevelReset();
    PlayerCharacter* chara = player.Get();
    // Set before the calls below, because RefreshOpponentRelations reads the match clock through
    // it.
    level = chara ? chara->level.Get() : nullptr;
    targetBrick = nullptr;
    lastAggressor = nullptr;
    targetBridge = nullptr;
    targetEnemy = nullptr;
    StopMoving();
    RefreshOpponentRelations();
    UpdateRubberbanding();
    engine::NavMeshAgent* own = agent.Get();
    if (!own || !chara) return;
    engine::Log::Info("[{0}] Resetting AI agent for [{1}]\n", engine::Time::frameCount(), gameObject()->name());
    own->SetEnabled(false);
    own->SetEnabled(true);
    (void)own->Warp(chara->GetWorldPos());  // a racer off the mesh is found out by its first path query
}

void PlayerAICommander::OnStartGameplay() {
    PlayerCommanderBase::OnStartGameplay();
    PlayerCharacter* chara = player.Get();
    if (!chara) return;
    level = chara->level.Get();
    targetBrick = nullptr;
    lastAggressor = nullptr;
    targetBridge = nullptr;
    targetEnemy = nullptr;
    refusedTransporter = nullptr;
    // The anchor has to start at the present place, or WatchStandingStill would compare with a
    // spot from the match before.
    standAnchor = chara->GetWorldPos();
    standElapsed = 0.0f;
    otherPlayers.clear();
    unreachableBricks.clear();
    // A retry starts the match clock from 0 again: a re-check time of the match before would hold off.
    unreachableBricksReevalTime = 0.0f;
    ResetAttackTimer();
    // A random start spreads the opponent checks of several racers over different steps, so their
    // sweeps and path searches do not all fall into one.
    opponentCheckElapsed = engine::Random::Range(0.0f, OPPONENT_CHECK_INTERVAL);
    if (const Level* own = level.Get()) {
        // Adds up loose bricks, spawn points and carried bricks as the room the unreachable list
        // may need: 10 loose, 40 points and 6 carried reserve 56 entries.
        size_t bricks = own->looseBricks.size();
        for (const engine::Ref<LevelFloor>& floor : own->levelFloors) {
            if (floor) bricks += static_cast<size_t>(floor->brickSpawnPointCount());
        }
        for (const engine::Ref<PlayerCharacter>& ref : own->players) {
            const PlayerCharacter* other = ref.Get();
            if (!other) continue;
            // Counted before the racer skips itself below, so its own load is part of the sum.
            bricks += static_cast<size_t>(other->bricksTotalCount());
            if (other == chara) continue;
            OtherPlayer record;
            record.player = ref;
            // The rival's settings are noted once per match. A racer steered by another kind of
            // commander has none, and the pecking order tests then pass it over.
            if (const auto* ai = dynamic_cast<const PlayerAICommander*>(other->commander.Get())) record.aiConfig = ai->aiConfig;
            otherPlayers.push_back(record);
        }
        unreachableBricks.reserve(bricks);
    }
    DoWhatever();
}

void PlayerAICommander::OnLevelEnd(bool victory) {
    PlayerCommanderBase::OnLevelEnd(victory);
    StopMoving();
}

void PlayerAICommander::OnStartTransport(PlayerTransporter* transporter) {
    PlayerCommanderBase::OnStartTransport(transporter);
    // The ride moves the racer from here on, so its path is dropped; OnEndTransport or entering a
    // floor makes the next plan.
    StopMoving();
}

// A ride that ends where no floor is entered (one cut short) would leave the racer standing.
void PlayerAICommander::OnEndTransport() {
    PlayerCommanderBase::OnEndTransport();
    if (MatchRuns()) DoWhatever();
}

void PlayerAICommander::OnKnockedSomebodyDown(PlayerCharacter* victim) {
    PlayerCommanderBase::OnKnockedSomebodyDown(victim);
    if (OtherPlayer* other = GetOtherPlayer(victim)) {
        // A knockdown dealt pays back one received in the count that RefreshOpponentRelations
        // weighs. It also restarts the wait for an attack for fun.
        ++other->retaliationKnockdownCount;
        ResetAttackTimer();
        RefreshOpponentRelations();
    }
    const PlayerCharacter* chara = player.Get();
    // A racer that knocked somebody down in passing keeps its brick or bridge; only one that was
    // hunting picks its next move here.
    if (strategy == StrategyType::Fight && chara && !chara->isDead) FightOnOrWhatever();
}

void PlayerAICommander::OnKnockedDownBySomebody(PlayerCharacter* otherGuy) {
    PlayerCommanderBase::OnKnockedDownBySomebody(otherGuy);
    targetBrick = nullptr;
    // Kept until the racer is on its feet: no plan is made while it lies, and OnGotUpFromKnockDown
    // uses this to answer the attack.
    lastAggressor = otherGuy;
    if (OtherPlayer* other = GetOtherPlayer(otherGuy)) {
        other->lastKnockdownTime = GetCurrentTime();
        ++other->knockdownCount;
    }
    RefreshOpponentRelations();
}

void PlayerAICommander::OnGotUpFromKnockDown() {
    PlayerCommanderBase::OnGotUpFromKnockDown();
    if (lastAggressor) {
        // The stamp is moved to the moment of getting up, which makes this rival the latest
        // aggressor and so the first among those asking for a beating.
        if (OtherPlayer* other = GetOtherPlayer(lastAggressor.Get())) other->lastKnockdownTime = GetCurrentTime();
        const PlayerCharacter* chara = player.Get();
        if (chara && !chara->isDead) FightOnOrWhatever();
    }
    DoWhatever();
}

void PlayerAICommander::OnPlayerRespawned() {
    PlayerCommanderBase::OnPlayerRespawned();
    RefreshOpponentRelations();
    UpdateRubberbanding();
}

void PlayerAICommander::OnLevelFloorPlayersChanged(LevelFloor* floor) {
    PlayerCommanderBase::OnLevelFloorPlayersChanged(floor);
    // The flags come first and the speed second, since UpdateRubberbanding reads
    // localPlayerGotAhead as it was last left.
    RefreshOpponentRelations();
    UpdateRubberbanding();
}

void PlayerAICommander::OnBridgeEneterd(Bridge* bridge) {
    PlayerCommanderBase::OnBridgeEneterd(bridge);
    // A racer on a bridge gets no catch-up speed, so the multiplier is worked out again on entry
    // and on exit.
    UpdateRubberbanding();
}

void PlayerAICommander::OnBridgeExited(Bridge* bridge) {
    PlayerCommanderBase::OnBridgeExited(bridge);
    UpdateRubberbanding();
}

// [SECTION] Physics step

void PlayerAICommander::OnFixedUpdateControl() {
    if (!MatchRuns()) return;
    PlayerCharacter* chara = player.Get();
    const float now = GetCurrentTime();
    const float dt = engine::Time::deltaTime();
    // Failed bricks are looked at in intervals, not at each step, because the test walks and may
    // sort the whole list.
    if (now > unreachableBricksReevalTime) {
        unreachableBricksReevalTime = now + UNREACHABLE_BRICK_REEVALUATION_INTERVAL;
        ReevaluateUnreachableBricks();
    }
    TrackMovement();
    WatchStandingStill(dt);
    // The two calls above can run callbacks that make new plans, so the state is asked for again
    // before the step goes on.
    if (!MatchRuns()) return;
    opponentCheckElapsed += dt;
    if (opponentCheckElapsed >= OPPONENT_CHECK_INTERVAL) {
        opponentCheckElapsed = 0.0f;
        // Evasion goes before revenge. While the racer evades, this same call also ends the
        // evasion once no threat is left. A fight under way is not restarted, which would throw
        // away its stuck window.
        if (!TryToEvade() && strategy != StrategyType::Fight && strategy != StrategyType::Evade) TryToFight(true);
    }
    if (!MatchRuns()) return;
    switch (strategy) {
        case StrategyType::Collect: {
            const Brick* brick = targetBrick.Get();
            // Notices within one step that somebody else took the brick or that it stopped being
            // pickable; a racer with no room for more is not sent for another.
            if (chara->canPickupBricks() && (!brick || !brick->IsPickable(chara->factionId))) GoAndCollectOrWhatever();
            break;
        }
        case StrategyType::Build: {
            Bridge* bridge = targetBridge.Get();
            // The lock is looked at once per change: OnBridgeLockChanged raises the flag, it stays
            // up until the racer is within bridgeCheckDist of the entrance, and then it is cleared
            // for one test.
            if (bridgeBuildState != BuildState::MovingToBridge || !bridgeLockRecheckFlag || !bridge) break;
            if ((chara->GetWorldPos() - bridge->GetEntranceWaypointPos()).magnitude() > bridgeCheckDist()) break;
            bridgeLockRecheckFlag = false;
            if (bridge->IsActivelyLockedForFaction(chara->factionId)) GoAndBuildOrWhatever();
            break;
        }
        case StrategyType::Fight:
            UpdateFighting();
            break;
        // Nothing to do per step: the opponent check above or the path's own callbacks end an
        // evasion.
        case StrategyType::Evade:
            break;
        case StrategyType::MovingToTarget:
            UpdateMoveToTarget();
            break;
        case StrategyType::WanderAround:
            wanderingAroundElapsed += dt;
            // A time limit for long or blocked walks; arriving sooner plans again through the
            // path's callback.
            if (wanderingAroundElapsed > wanderingAroundDuration) DoWhatever();
            break;
    }
}

// [SECTION] Decision chains

void PlayerAICommander::DoWhatever() {
    const PlayerCharacter* chara = player.Get();
    if (!chara || chara->isDead) return;
    // Each attempt that succeeds has already set strategy, path and callbacks, so the chain must
    // stop at the first true, or a later one would overwrite the plan.
    if (TryToFight(true)) return;
    // Building is tried twice. Here it needs a load above the threshold; further down, when there
    // is no transporter or brick to go for, any brick in hand will do.
    if (chara->bricksTotalCount() > BricksToGoBuilding() && TryToBuild()) return;
    if (TryToMoveToTransporter()) return;
    if (TryToCollect()) return;
    if (TryToBuild()) return;
    if (TryToFight(false)) return;
    TryToWander();
}

void PlayerAICommander::GoAndCollectOrWhatever() {
    const PlayerCharacter* chara = player.Get();
    if (!chara || chara->isDead) return;
    // Leaves out transporters and the load threshold: collecting comes before building however
    // much is carried.
    if (TryToFight(true) || TryToCollect() || TryToBuild() || TryToFight(false)) return;
    TryToWander();
}

void PlayerAICommander::GoAndBuildOrWhatever() {
    const PlayerCharacter* chara = player.Get();
    if (!chara || chara->isDead) return;
    // Building comes before the transporter here, and a single brick is enough to try it.
    if (TryToFight(true) || TryToBuild() || TryToMoveToTransporter() || TryToCollect() || TryToFight(false)) return;
    TryToWander();
}

void PlayerAICommander::GoAndFightOrWhatever() {
    const PlayerCharacter* chara = player.Get();
    if (!chara || chara->isDead) return;
    FightOnOrWhatever();
}

void PlayerAICommander::FightOnOrWhatever() {
    // The wide fight needs no revenge pass before it, because its sort already puts rivals asking
    // for a beating ahead.
    if (TryToFight(false) || TryToBuild() || TryToCollect()) return;
    TryToWander();
}

// [SECTION] Opponents

void PlayerAICommander::RefreshOpponentRelations() {
    const int margin = RetaliationKnockdownMargin();
    someoneGotAhead = false;
    localPlayerGotAhead = false;
    const PlayerCharacter* chara = player.Get();
    const LevelFloor* ownFloor = chara ? chara->levelFloor.Get() : nullptr;
    const float now = GetCurrentTime();
    for (OtherPlayer& other : otherPlayers) {
        // With 5 knockdowns taken, 3 paid back, a threshold of 2 and a margin of 1 both tests hold
        // (5 > 2 and 2 > 1). One more paid back leaves 5 - 4 = 1, which no longer exceeds the
        // margin, and the grudge ends.
        other.isAskingForBeating = other.knockdownCount > aiConfig.revengeKnockdownThreshold &&
                                   other.knockdownCount - other.retaliationKnockdownCount > margin;
        // The stuck mark runs out by itself, so a rival that could not be reached once becomes a
        // full target again.
        if (other.gotStuckOnWayToHim && now - other.stuckTime > ENEMY_CHASE_STUCK_TIMEOUT) other.gotStuckOnWayToHim = false;
        const PlayerCharacter* rival = other.player.Get();
        const LevelFloor* rivalFloor = rival ? rival->levelFloor.Get() : nullptr;
        // A smaller tier is further along the course: from tier 2, a rival on tier 1 is ahead. If
        // either racer has no floor, nobody counts as ahead.
        if (ownFloor && rivalFloor && rivalFloor->tier < ownFloor->tier) {
            someoneGotAhead = true;
            if (rival->isLocalPlayer) localPlayerGotAhead = true;
        }
    }
}

void PlayerAICommander::UpdateRubberbanding() {
    PlayerCharacter* chara = player.Get();
    if (!chara) return;
    // Written on each call, also back to 1, so the bonus ends only when this runs again. That is
    // why each hook that changes the flags or the bridge calls it.
    chara->cheatSpeedMultiplier = localPlayerGotAhead && !chara->isOnBridge() ? RUBBERBANDING_SPEED_SCALE : 1.0f;
}

void PlayerAICommander::ResetAttackTimer() {
    // The bounds stand in reverse order: aggressiveness 0 waits the longest interval and 1 the
    // shortest.
    nextAttackInterval = Mathf::Lerp(ATTACK_FOR_FUN_MAX_INTERVAL, ATTACK_FOR_FUN_MIN_INTERVAL, aiConfig.aggresiveness);
    lastAttackTime = GetCurrentTime();
}

int PlayerAICommander::CompareOtherPlayersAskingToTrouble(const OtherPlayer& a, const OtherPlayer& b) const {
    // Rivals that can be attacked must come first, because TryToFight stops at the first one that
    // cannot.
    if (const int c = Ordering::FlagFirst(CanAttackPlayer(a.player.Get()), CanAttackPlayer(b.player.Get()))) return c;
    if (const int c = Ordering::FlagFirst(a.isAskingForBeating, b.isAskingForBeating)) return c;
    if (const int c = Ordering::FlagFirst(!a.gotStuckOnWayToHim, !b.gotStuckOnWayToHim)) return c;
    // Arguments swapped, so the later knockdown comes first: a rival who struck at 55 goes before
    // one who struck at 40.
    if (a.isAskingForBeating && b.isAskingForBeating) return Floats(b.lastKnockdownTime, a.lastKnockdownTime);
    return 0;
}

int PlayerAICommander::CompareOpponentsByCollision(const OtherPlayer& a, const OtherPlayer& b) {
    if (const int c = Ordering::FlagFirst(a.onWayForCollision, b.onWayForCollision)) return c;
    // collisionTime is written only on a predicted hit, so an old value may remain in a record
    // whose flag is off; times count only when both flags are set.
    if (a.onWayForCollision && b.onWayForCollision) return Floats(a.collisionTime, b.collisionTime);
    return 0;
}

// [SECTION] Fighting

bool PlayerAICommander::TryToFight(bool revengeOnly) {
    // Clearing the target also tells MoveToEnemy that the old hunt is over: a rival chosen anew
    // here starts with a fresh stuck window, even if it is the same one.
    targetEnemy = nullptr;
    const PlayerCharacter* chara = player.Get();
    if (!chara) return false;
    const bool forFun = ItsTimeToAttackForFun();
    // How far the racer may go for fun: at a run speed of 6 and a travel time of 2 it would be 12,
    // unless the minimum distance is larger.
    const float reach = std::max(ATTACK_FOR_FUN_MIN_DIST, ATTACK_FOR_FUN_MAX_TRAVEL_TIME * chara->finalRunSpeed());
    RefreshOpponentRelations();
    // With the local player ahead both settings must allow the fight; with only another rival
    // ahead fightEvenIfOpponentGetsAhead decides alone.
    if (someoneGotAhead && ((localPlayerGotAhead && !aiConfig.fightEvenIfLocalPlayerGetsAhead) ||
                            !aiConfig.fightEvenIfOpponentGetsAhead)) {
        return false;
    }
    ValueLists::StableSort(otherPlayers, [this](const OtherPlayer& a, const OtherPlayer& b) {
        return CompareOtherPlayersAskingToTrouble(a, b) < 0;
    });
    // By index: a hunt that starts re-enters nothing that changes the list, but the list is ours to keep.
    for (size_t i = 0; i < otherPlayers.size(); ++i) {
        PlayerCharacter* rival = otherPlayers[i].player.Get();
        // Stops instead of skipping, since the sort has put those that can be attacked in front.
        if (!CanAttackPlayer(rival)) break;
        const bool asking = otherPlayers[i].isAskingForBeating;
        // Before the fun timer runs out, revengeOnly accepts only rivals asking for a beating, and
        // the wide call accepts anyone. Once it has run out, both accept the asking ones and
        // whoever is within reach.
        const bool qualifies = revengeOnly && !forFun
                                   ? asking
                                   : asking || !forFun || chara->GetFlatDistToPlayer(rival) <= reach;
        if (qualifies && TryToHuntDownEnemy(rival)) return true;
    }
    return false;
}

bool PlayerAICommander::TryToHuntDownEnemy(PlayerCharacter* enemy) {
    if (!enemy || !MoveToEnemy(enemy)) return false;
    // Set after MoveToEnemy, which compares the old target and strategy to tell a continued hunt
    // from a new one.
    targetEnemy = enemy;
    strategy = StrategyType::Fight;
    return true;
}

bool PlayerAICommander::MoveToEnemy(PlayerCharacter* enemy) {
    const PlayerCharacter* chara = player.Get();
    if (!chara || !enemy) return false;
    // The time to the rival becomes the wait until the next plan, so plans come closer together as
    // the gap shrinks: 3 units at speed 6 give 0.5 before the clamp.
    const float speed = chara->finalRunSpeed();
    // A racer that cannot run re-plans as seldom as any: dividing by its speed would give no interval at all.
    const float interval = speed > 0.0f ? Mathf::Clamp(chara->GetFlatDistToPlayer(enemy) / speed, 0.1f,
                                                        ENEMY_HUNT_UPDATE_INTERVAL)
                                        : ENEMY_HUNT_UPDATE_INTERVAL;
    // A hunt re-plans faster than the stuck test looks, so a re-plan for the same opponent goes on with the
    // stuck window it had: a hunter held off its target is found out as any other racer is.
    const bool sameHunt = isMoving && strategy == StrategyType::Fight && targetEnemy.Get() == enemy;
    // Read out before MoveAlongPath, which starts a new stuck window and zeroes these values.
    const float elapsed = stuckDetectionElapsed;
    const float actual = stuckDetectionActualDistTraveled;
    const float estimated = stuckDetectionEstimatedDistTraveled;
    const Vector3 startPos = stuckDetectionStartPos;
    if (!FindPathToEnemy(enemy, interval)) return false;
    enemyHuntTimeElapsed = 0.0f;
    enemyHuntUpdateInterval = interval;
    MoveAlongPath(&PlayerAICommander::ContinueHuntingEnemy, &PlayerAICommander::OnGotStuckHuntingEnemy);
    if (sameHunt) {
        // stuckDetectionPrevPos is left as MoveAlongPath set it, at the present place, because the
        // next step measures its distance from there.
        stuckDetectionElapsed = elapsed;
        stuckDetectionActualDistTraveled = actual;
        stuckDetectionEstimatedDistTraveled = estimated;
        stuckDetectionStartPos = startPos;
    }
    return true;
}

// Straight-line guess from the present velocity: at x = 4 with 3 units per second, 2 seconds ahead
// gives x = 10. Without a controller the racer is taken to stand still.
Vector3 PlayerAICommander::PredictPlayerPosition(const PlayerCharacter& chara, float time) {
    const OrvexGameUtils::CharaController* cc = chara.charaController.Get();
    return cc ? chara.GetWorldPos() + cc->effectiveVel() * time : chara.GetWorldPos();
}

bool PlayerAICommander::FindPathToEnemy(PlayerCharacter* enemy, float interval) {
    const PlayerCharacter* chara = player.Get();
    if (!chara || !enemy) return false;
    Vector3 aim = PredictPlayerPosition(*enemy, interval);
    // The predicted spot may have no path to it, for instance past the edge of the floor; the
    // rival's present place is then the second choice.
    if (FindPathTo(aim, chara->bumpRadius) != FindPathResult::Success) {
        aim = enemy->GetWorldPos();
        if (FindPathTo(aim, chara->bumpRadius) != FindPathResult::Success) return false;
    }
    predictedEnemyPosition = aim;
    return true;
}

void PlayerAICommander::ContinueHuntingEnemy() {
    PlayerCharacter* enemy = targetEnemy.Get();
    // The path led to a predicted spot, so arriving does not end the hunt; the racer plans on
    // towards the same rival as long as a path is found.
    if (!enemy || !MoveToEnemy(enemy)) FightOnOrWhatever();
}

void PlayerAICommander::OnGotStuckHuntingEnemy() {
    if (OtherPlayer* other = GetOtherPlayer(targetEnemy.Get())) {
        // The mark sorts this rival behind others who are equally attackable and asking, so the
        // next fight prefers somebody else until the mark times out.
        other->gotStuckOnWayToHim = true;
        other->stuckTime = GetCurrentTime();
    }
    const PlayerCharacter* chara = player.Get();
    if (chara && !chara->isDead) FightOnOrWhatever();
}

void PlayerAICommander::UpdateFighting() {
    PlayerCharacter* enemy = targetEnemy.Get();
    if (enemy && CanAttackPlayer(enemy)) {
        enemyHuntTimeElapsed += engine::Time::deltaTime();
        if (enemyHuntTimeElapsed < enemyHuntUpdateInterval) return;
        if (!MoveToEnemy(enemy)) FightOnOrWhatever();
        return;
    }
    // A rival that got away by leaving the floor or becoming unattackable is marked like one the
    // racer got stuck on, which puts it behind the others for a while.
    if (OtherPlayer* other = GetOtherPlayer(enemy)) {
        other->gotStuckOnWayToHim = true;
        other->stuckTime = GetCurrentTime();
    }
    FightOnOrWhatever();
}

// [SECTION] Evasion

int PlayerAICommander::PredictCollisions(float predictionTime) {
    const PlayerCharacter* chara = player.Get();
    if (!chara) return 0;
    const Vector3 start = chara->GetWorldPos();
    const Vector3 end = PredictPlayerPosition(*chara, predictionTime);
    int count = 0;
    for (OtherPlayer& other : otherPlayers) {
        // Cleared before the skips below, so a rival that is no threat now does not keep the flag
        // of an earlier prediction.
        other.onWayForCollision = false;
        const PlayerCharacter* rival = other.player.Get();
        if (!rival || rival->isDead) continue;
        // A threat is a rival that could attack this racer now. With evadeWeakerOpponents it is
        // also one this racer could attack, unless that one is asking for a beating and should be
        // met.
        const bool threat = rival->CanAttackNow(chara) ||
                            (aiConfig.evadeWeakerOpponents && !other.isAskingForBeating && chara->CanAttackNow(rival));
        if (!threat) continue;
        const OrvexGameUtils::CollisionData hit = OrvexGameUtils::CollisionUtils::SphereSweep(
            start, end, chara->bumpRadius + EVASION_RADIUS_PADDING, rival->GetWorldPos(),
            PredictPlayerPosition(*rival, predictionTime), rival->bumpRadius, true, true);
        if (!hit.collision) continue;
        other.onWayForCollision = true;
        // hit.t is a fraction of the sweep: 0.25 of a 2 second prediction means a collision in 0.5
        // seconds.
        other.collisionTime = hit.t * predictionTime;
        ++count;
    }
    if (count > 0) {
        // Puts the soonest collision at the front, where TryToEvade reads it.
        ValueLists::StableSort(otherPlayers, [](const OtherPlayer& a, const OtherPlayer& b) {
            return CompareOpponentsByCollision(a, b) < 0;
        });
    }
    return count;
}

bool PlayerAICommander::TryToEvade() {
    const PlayerCharacter* chara = player.Get();
    if (!chara) return false;
    const bool evading = strategy == StrategyType::Evade;
    // An evasion under way is judged over its own prediction time, so the span that starts one and
    // the span that ends it can be set apart.
    const int threats = PredictCollisions(evading ? EVASION_SUCCESS_PREDICTION_TIME : EVASION_INITIAL_PREDITION_TIME);
    if (threats == 0) {
        if (!evading) return false;
        DoWhatever();
        // True even though the evasion is over, because DoWhatever has made the new plan; with
        // false EvadeFurherOrWhatever would plan a second time.
        return true;
    }
    strategy = StrategyType::Evade;
    // A count above zero means the sort put a rival on a collision course in front, so this
    // pointer is not null.
    const PlayerCharacter* threat = otherPlayers.front().player.Get();
    const Vector3 from = chara->GetWorldPos();
    // Direction in degrees from the threat to the racer, the heading that leads straight away from
    // it.
    const float away = threat->WorldAngleToPoint(from);
    const float side = engine::Random::Range(0, 2) == 0 ? -1.0f : 1.0f;
    for (const float range : EvasionRangeOptions) {
        for (const float angle : EvasionAngleOptions) {
            // The random side mirrors the table, so the first try goes left or right by chance.
            // With away 0 and side 1 the first angle gives yaw 90, a step along +x.
            const float yaw = (away + side * angle) * Mathf::Deg2Rad;
            const Vector3 candidate =
                from + Vector3(std::sin(yaw), 0.0f, std::cos(yaw)) * (EVASION_SEGMENT_DIST * range);
            if (FindPathTo(candidate, chara->bumpRadius) != FindPathResult::Success) continue;
            MoveAlongPath(&PlayerAICommander::EvadeFurherOrWhatever, &PlayerAICommander::EvadeFurherOrWhatever);
            return true;
        }
    }
    return false;
}

void PlayerAICommander::EvadeFurherOrWhatever() {
    if (!TryToEvade()) DoWhatever();
}

// [SECTION] Paths

PlayerAICommander::FindPathResult PlayerAICommander::FindPathTo(const Vector3& worldPos, float radius) {
    // The old plan's callbacks are gone even when the search fails, so a caller that gets no path
    // has to make another plan or stop.
    curPathPoint = 0;
    pathPointCount = 0;
    onGotStuck = nullptr;
    onReachedTarget = nullptr;
    const PlayerCharacter* chara = player.Get();
    engine::NavMeshAgent* own = agent.Get();
    if (!own || !chara) {
        // Without an agent there is no mesh to ask, and the straight line counts as a path.
        SetStraightPathTo(worldPos);
        return FindPathResult::Success;
    }
    // Here the racer itself is off the mesh, which says nothing about the goal. FindBrickAndPath
    // depends on the difference: as Failure it would list brick after brick as unreachable.
    if (!own->Warp(chara->GetWorldPos())) return FindPathResult::Unavailable;
    if (!own->CalculatePath(worldPos, path)) return FindPathResult::Failure;
    pathPointCount = path.GetCornersNonAlloc(pathPoints);
    if (pathPointCount == 0) return FindPathResult::Failure;
    // A goal above the mesh (a brick's centre, an entrance marker half a unit up) is reached at the spot
    // under it: compare with that spot, found within a unit up or down.
    const float across = std::max(radius, 0.0f);
    Vector3 onMesh;
    if (!engine::Runtime::Current().GetOrAddSystem<engine::NavMeshSystem>().FindNearest(
            worldPos, {across, GOAL_MESH_VERTICAL_REACH, across}, own->areaMask, onMesh)) {
        return FindPathResult::Failure;
    }
    const Vector3 underGoal(worldPos.x, onMesh.y, worldPos.z);
    const Vector3& last = pathPoints[static_cast<size_t>(pathPointCount - 1)];
    // A path can end short of a goal it cannot reach. With a radius of 0.5, a last corner 0.4 from
    // the spot under the goal passes and one 0.6 away does not.
    if ((last - underGoal).magnitude() > radius) return FindPathResult::Failure;
    KeepCornersOffObstacles();
    return FindPathResult::Success;
}

// The mesh is cut round an armed obstacle by exactly the racer's radius, so the corners of a path lie on
// the obstacle's edge and a racer turning a little early at a corner runs into it; a bomb then throws it
// far enough to leave a floor. Corners beside an armed obstacle are moved out by a margin, where the mesh
// is still under them.
void PlayerAICommander::KeepCornersOffObstacles() {
    const PlayerCharacter* chara = player.Get();
    const LevelFloor* floor = chara ? chara->levelFloor.Get() : nullptr;
    engine::NavMeshAgent* own = agent.Get();
    // The first and last points, start and goal, are not moved, so fewer than three points leave
    // nothing to do.
    if (!floor || !own || pathPointCount < 3) return;
    engine::NavMeshSystem& nav = engine::Runtime::Current().GetOrAddSystem<engine::NavMeshSystem>();
    for (const engine::Ref<PlayerObstacle>& ref : floor->obstacles) {
        const PlayerObstacle* obstacle = ref.Get();
        const engine::NavMeshObstacle* cut = obstacle ? obstacle->navObastacle.Get() : nullptr;
        if (!cut || !cut->isActiveAndEnabled()) continue;
        const Vector3 centre = cut->transform()->TransformPoint(cut->center);
        const Vector3 scale = cut->transform()->lossyScale();
        // Half the diagonal of the scaled footprint, a circle that covers the cut however it is
        // turned: 3 by 4 gives 2.5.
        const float half = 0.5f * std::hypot(cut->size.x * scale.x, cut->size.z * scale.z);
        const float clear = half + chara->charaRadius() + OBSTACLE_CORNER_MARGIN;
        for (int i = 1; i + 1 < pathPointCount; ++i) {
            Vector3& corner = pathPoints[static_cast<size_t>(i)];
            const Vector3 away(corner.x - centre.x, 0.0f, corner.z - centre.z);
            const float distance = away.magnitude();
            // Corners already clear stay, and one almost on the centre gives no direction to push
            // it in.
            if (distance >= clear || distance <= 1e-4f) continue;
            // Moves the corner out to exactly the clear distance: at 2 with a clear distance of 3
            // the factor is 0.5, which adds 1 unit.
            const Vector3 moved = corner + away * ((clear - distance) / distance);
            Vector3 onMesh;
            if (!nav.FindNearest(moved, {0.1f, GOAL_MESH_VERTICAL_REACH, 0.1f}, own->areaMask, onMesh)) continue;
            // If the nearest mesh lies aside from the moved point, that point is off the mesh, and
            // the corner keeps its old place.
            if (FlatDistance(onMesh, moved) > 0.05f) continue;
            corner = Vector3(moved.x, onMesh.y, moved.z);
        }
    }
}

void PlayerAICommander::SetStraightPathTo(const Vector3& worldPos) {
    ClearPathPoints();
    // The racer's own place goes first, since the walk treats point 0 as the start and runs to
    // point 1.
    if (const PlayerCharacter* chara = player.Get()) AddPathPoint(chara->GetWorldPos());
    AddPathPoint(worldPos);
}

void PlayerAICommander::ClearPathPoints() {
    curPathPoint = 0;
    pathPointCount = 0;
}

void PlayerAICommander::AddPathPoint(const Vector3& worldPos) {
    if (pathPointCount >= MAX_PATH_POINTS) return;
    pathPoints[static_cast<size_t>(pathPointCount++)] = worldPos;
}

void PlayerAICommander::MoveAlongPath(Callback reached, Callback stuck) {
    const PlayerCharacter* chara = player.Get();
    if (pathPointCount == 0 || !chara) return;
    if (pathPointCount == 1) {
        // A single point is a goal without a start. It moves to index 1 and the racer's place goes
        // in front, because MoveToNextPathPoint steps past index 0 before it runs.
        pathPoints[1] = pathPoints[0];
        pathPoints[0] = chara->GetWorldPos();
        pathPointCount = 2;
    }
    isMoving = true;
    curPathPoint = 0;
    // Stored after the path search, which cleared both slots, and before the first run order,
    // which may need them.
    onReachedTarget = reached;
    onGotStuck = stuck;
    BeginStuckDetection();
    MoveToNextPathPoint();
}

void PlayerAICommander::MoveToNextPathPoint() {
    // The racer's run callback may still arrive after StopMoving; it must not take the old path up
    // again.
    if (!isMoving) return;
    PlayerCharacter* chara = player.Get();
    if (!chara) return;
    ++curPathPoint;
    if (curPathPoint >= pathPointCount) {
        // Set before the arrival callback, which can start a new path and turn this on again. The
        // stuck callback is dropped because it belongs to the finished path.
        isMoving = false;
        onGotStuck = nullptr;
        Invoke(onReachedTarget);
        return;
    }
    pathSegmentStartPos = pathPoints[static_cast<size_t>(curPathPoint - 1)];
    pathSegmentEndPos = pathPoints[static_cast<size_t>(curPathPoint)];
    pathSegmentFlatDist = FlatDistance(pathSegmentStartPos, pathSegmentEndPos);
    pathSegmentEstimatedDistTraveled = 0.0f;
    pathSegmentTimeSpentMoving = 0.0f;
    // The run ends by calling this method again, so the path walks itself corner by corner until
    // the points run out.
    chara->RunToTarget(pathSegmentEndPos, 1.0f, TARGET_THRESH, moveToNextPathPoint);
}

void PlayerAICommander::StopMoving() {
    // The callbacks are left alone: CheckIfStuck stops the racer first and still needs onGotStuck
    // afterwards.
    isMoving = false;
    if (PlayerCharacter* chara = player.Get()) chara->StopMoving();
}

void PlayerAICommander::BeginStuckDetection() {
    stuckDetectionElapsed = 0.0f;
    stuckDetectionActualDistTraveled = 0.0f;
    stuckDetectionEstimatedDistTraveled = 0.0f;
    if (const PlayerCharacter* chara = player.Get()) {
        stuckDetectionStartPos = chara->GetWorldPos();
        stuckDetectionPrevPos = stuckDetectionStartPos;
    }
}

void PlayerAICommander::TrackMovement() {
    if (!isMoving) return;
    const PlayerCharacter* chara = player.Get();
    if (!chara) return;
    const bool running = chara->state == CharaState::Running;
    // Distance counts only between two running steps in a row. The first running step after a
    // knockdown starts a new window, so being thrown about is not taken for headway.
    if (running && wasPlayerMovingLastFrame) {
        const float dt = engine::Time::deltaTime();
        const Vector3 at = chara->GetWorldPos();
        stuckDetectionElapsed += dt;
        // What the racer should have covered at its current speed, set against the plan-view
        // distance it did cover on the next line.
        stuckDetectionEstimatedDistTraveled += chara->curSpeed * dt;
        stuckDetectionActualDistTraveled += FlatDistance(at, stuckDetectionPrevPos);
        stuckDetectionPrevPos = at;
        wasPlayerMovingLastFrame = true;
        if (stuckDetectionElapsed > STUCK_TEST_INTERVAL) CheckIfStuck();
        return;
    }
    if (running) BeginStuckDetection();
    wasPlayerMovingLastFrame = running;
}

// The stuck test measures headway against the speed asked for over one second; racers jostling in a crowd
// keep moving a little and pass it while going nowhere. Standing within a unit for STAND_STILL_TIMEOUT,
// the racer walks out of the crowd.
void PlayerAICommander::WatchStandingStill(float dt) {
    const PlayerCharacter* chara = player.Get();
    if (!chara) return;
    const Vector3 at = chara->GetWorldPos();
    // A racer that is not running is not standing in a crowd, so being knocked down or carried
    // also restarts the clock.
    if (chara->state != CharaState::Running || FlatDistance(at, standAnchor) > STAND_STILL_RADIUS) {
        standAnchor = at;
        standElapsed = 0.0f;
        return;
    }
    standElapsed += dt;
    if (standElapsed < STAND_STILL_TIMEOUT) return;
    // Restarted before the escape, so an escape that leads nowhere gets the full timeout before
    // the next one.
    standAnchor = at;
    standElapsed = 0.0f;
    WalkOutOfTheCrowd();
}

void PlayerAICommander::WalkOutOfTheCrowd() {
    const PlayerCharacter* chara = player.Get();
    if (!chara) return;
    StopMoving();
    // The minimum distance rules out goals inside the same crowd.
    if (FindWanderingPath(CROWD_ESCAPE_DISTANCE)) {
        StartWandering();
        MoveAlongPath(&PlayerAICommander::DoWhatever, &PlayerAICommander::DoWhatever);
        return;
    }
    const Vector3 from = chara->GetWorldPos();
    const float heading = chara->worldAngle();
    const float side = engine::Random::Range(0, 2) == 0 ? -1.0f : 1.0f;
    for (const float range : EvasionRangeOptions) {
        for (const float angle : EvasionAngleOptions) {
            // Angles are measured from straight behind the racer: heading 0, side 1 and the first
            // angle 90 give yaw 270, a step along -x.
            const float yaw = (heading + 180.0f + side * angle) * Mathf::Deg2Rad;
            const Vector3 candidate = from + Vector3(std::sin(yaw), 0.0f, std::cos(yaw)) * (CROWD_ESCAPE_DISTANCE * range);
            if (FindPathTo(candidate, chara->charaRadius()) != FindPathResult::Success) continue;
            StartWandering();
            MoveAlongPath(&PlayerAICommander::DoWhatever, &PlayerAICommander::DoWhatever);
            return;
        }
    }
    DoWhatever();
}

void PlayerAICommander::CheckIfStuck() {
    // Compares covered with expected distance over the window. With a factor of 0.3 and 6 units
    // expected, anything from 1.8 up is headway, and a new window begins.
    if (stuckDetectionActualDistTraveled >= STUCK_DETECTION_MIN_DIST_FACTOR * stuckDetectionEstimatedDistTraveled) {
        BeginStuckDetection();
        return;
    }
    StopMoving();
    onReachedTarget = nullptr;
    // Stuck again where it got stuck last time, or at all at the foot of a bridge, where racers going up
    // and coming down push each other for ever: the racer first walks off to a wandering point, and plans
    // again from there.
    const PlayerCharacter* chara = player.Get();
    const Vector3 at = chara ? chara->GetWorldPos() : Vector3::zero();
    // A new place starts at 1 and each further stop near the last one adds 1. lastStuckPos moves
    // along each time, so the comparison is with the stop just before, not with the first.
    repeatedStuckCount = FlatDistance(at, lastStuckPos) < REPEATED_STUCK_DISTANCE ? repeatedStuckCount + 1 : 1;
    lastStuckPos = at;
    const Bridge* foot = chara ? chara->bridge.Get() : nullptr;
    const bool atFoot = foot && chara->bridgeStep <= CROWDED_BOTTOM_STEP + 1;
    if ((atFoot || repeatedStuckCount >= REPEATED_STUCK_LIMIT) && FindWanderingPath(CROWD_ESCAPE_DISTANCE)) {
        repeatedStuckCount = 0;
        // The callback belongs to the plan being given up; walking off replaces it with
        // DoWhatever.
        onGotStuck = nullptr;
        StartWandering();
        MoveAlongPath(&PlayerAICommander::DoWhatever, &PlayerAICommander::DoWhatever);
        return;
    }
    Invoke(onGotStuck);
}

// [SECTION] Bridges

bool PlayerAICommander::TryToBuild() {
    const PlayerCharacter* chara = player.Get();
    if (!chara || chara->bricksTotalCount() == 0) return false;
    // The search also leaves the path to the chosen entrance in pathPoints, so no other path
    // search may come between it and MoveAlongPath.
    Bridge* bridge = FindTargetBridgeAndPath();
    if (!bridge) return false;
    bridgeBuildState = BuildState::MovingToBridge;
    strategy = StrategyType::Build;
    targetBridge = bridge;
    MoveAlongPath(&PlayerAICommander::MoveUpTheBridge, &PlayerAICommander::OnStuckOnTheWayToTheBridge);
    return true;
}

Bridge* PlayerAICommander::FindTargetBridgeAndPath() {
    // Bridges of the floors before this one must not stay candidates.
    sortedBridgeList.clear();
    const PlayerCharacter* chara = player.Get();
    LevelFloor* floor = chara ? chara->levelFloor.Get() : nullptr;
    if (!floor) return nullptr;
    RefreshOpponentRelations();
    const BridgeBuildingStrategy s = GetCurrentBuildStrategy();
    int aggressors = 0;
    int local = 0;
    int avoid = 0;
    for (const OtherPlayer& other : otherPlayers) {
        const PlayerCharacter* rival = other.player.Get();
        // Only living rivals on this floor count; one who has moved on does not influence the
        // choice here.
        if (!rival || rival->isDead || rival->levelFloor.Get() != floor) continue;
        if (other.isAskingForBeating) aggressors |= FactionBit(rival->factionId);
        if (rival->isLocalPlayer) local |= FactionBit(rival->factionId);
        // With DontInterfere, a bridge bearing steps of a rival higher in the pecking order is
        // left out altogether, not just ranked lower.
        if (s == BridgeBuildingStrategy::DontInterfere && other.aiConfig &&
            other.aiConfig->peckingOrder > aiConfig.peckingOrder) {
            avoid |= FactionBit(rival->factionId);
        }
    }
    const int present = floor->factionPresenceMask();
    for (const engine::Ref<Bridge>& ref : floor->bridges) {
        Bridge* bridge = ref.Get();
        if (!bridge || !bridge->IsValid() || bridge->IsActivelyLockedForFaction(chara->factionId)) continue;
        if ((bridge->stepsFactionMask() & avoid) != 0) continue;
        // The masks are cut down to factions on this floor. With factions 0, 1 and 2 present (mask
        // 7) and own faction 0, the others are 6.
        sortedBridgeList.push_back(
            CreateBridgeData(bridge, aggressors & present, present & ~FactionBit(chara->factionId), local & present));
    }
    if (sortedBridgeList.empty()) return nullptr;
    ValueLists::StableSort(sortedBridgeList,
                           [this](const BridgeData& a, const BridgeData& b) { return CompareBridgeData(a, b) < 0; });
    for (const BridgeData& candidate : sortedBridgeList) {
        Bridge* bridge = candidate.bridge.Get();
        // The list is in order of preference, so the first bridge whose entrance can be reached
        // wins, and its path is the one left in pathPoints.
        if (bridge && FindPathTo(bridge->GetEntranceWaypointPos(), chara->charaRadius()) == FindPathResult::Success) {
            return bridge;
        }
    }
    return nullptr;
}

PlayerAICommander::BridgeData PlayerAICommander::CreateBridgeData(Bridge* bridge, int aggressorFactionMask,
                                                                  int otherFactionsMask,
                                                                  int localPlayerFactionMask) const {
    BridgeData data;
    data.bridge = bridge;
    const PlayerCharacter* chara = player.Get();
    if (!bridge || !chara) return data;
    // Steps laid by others count as still to do: 20 steps with 12 of the racer's own leave 8.
    data.bricksNeededToComplete = bridge->maxSteps - bridge->GetStepCount(chara->factionId, false, 0);
    data.dist = (chara->GetWorldPos() - bridge->GetEntranceWaypointPos()).magnitude();
    data.stepsByActiveFactions = bridge->GetStepCountForMask(otherFactionsMask, false);
    data.aggressorStartingSteps = bridge->GetStepCountForMask(aggressorFactionMask, true);
    data.localPlayerSteps = bridge->GetStepCountForMask(localPlayerFactionMask, false);
    return data;
}

// The strategy gives the first criteria; ties, and BuildTheFastest from the start, go on to the
// bricks still needed and then the distance. Swapped arguments put the larger count first: under
// BlockOthers a bridge with 5 local player steps goes before one with 3.
int PlayerAICommander::CompareBridgeData(const BridgeData& a, const BridgeData& b) const {
    switch (GetCurrentBuildStrategy()) {
        case BridgeBuildingStrategy::BuildTheFastest:
            break;
        case BridgeBuildingStrategy::BlockAggressors:
            if (const int c = Ordering::Ints(b.aggressorStartingSteps, a.aggressorStartingSteps)) return c;
            break;
        case BridgeBuildingStrategy::BlockOthers:
            if (const int c = Ordering::Ints(b.localPlayerSteps, a.localPlayerSteps)) return c;
            if (const int c = Ordering::Ints(b.aggressorStartingSteps, a.aggressorStartingSteps)) return c;
            if (const int c = Ordering::Ints(b.stepsByActiveFactions, a.stepsByActiveFactions)) return c;
            break;
        case BridgeBuildingStrategy::DontInterfere:
            if (const int c = Ordering::Ints(a.stepsByActiveFactions, b.stepsByActiveFactions)) return c;
            break;
    }
    if (const int c = Ordering::Ints(a.bricksNeededToComplete, b.bricksNeededToComplete)) return c;
    return Floats(a.dist, b.dist);
}

int PlayerAICommander::CompareBridgesByDistance(const BridgeData& a, const BridgeData& b) const {
    const PlayerCharacter* chara = player.Get();
    Bridge* bridgeA = a.bridge.Get();
    Bridge* bridgeB = b.bridge.Get();
    if (!chara || !bridgeA || !bridgeB) return 0;
    const int ownA = bridgeA->GetStepCount(chara->factionId, false, 0);
    const int ownB = bridgeB->GetStepCount(chara->factionId, false, 0);
    if (const int c = Ordering::Ints(ownB, ownA)) return c;
    const float da = (chara->GetWorldPos() - bridgeA->GetEntranceWaypointPos()).sqrMagnitude();
    const float db = (chara->GetWorldPos() - bridgeB->GetEntranceWaypointPos()).sqrMagnitude();
    if (std::fabs(da - db) <= 0.0001f) return 0;
    return Floats(da, db);
}

void PlayerAICommander::AddBridgeWayPoints(Bridge* bridge, int stepFrom, int stepTo) {
    ClearPathPoints();
    if (!bridge) return;
    const int last = std::max(bridge->maxSteps - 1, 0);
    // The racer may stand before the first step or past the last one, so both ends are brought
    // into the bridge's range.
    const int from = std::clamp(stepFrom, 0, last);
    const int to = std::clamp(stepTo, 0, last);
    const int span = std::abs(to - from) + 1;
    // A span longer than the point array is sampled with a stride, rounded up: 50 steps with room
    // for 16 give a stride of 4.
    const int stride = span > MAX_PATH_POINTS ? (span + MAX_PATH_POINTS - 1) / MAX_PATH_POINTS : 1;
    const int direction = to >= from ? 1 : -1;
    // Stops short of the last step, which is added on its own because a stride can miss it: from 0
    // to 10 by 4 gives 0, 4, 8 and then 10. Going down works the same through direction.
    for (int step = from; step != to && (step - to) * direction < 0; step += stride * direction) {
        AddPathPoint(bridge->GetStepWorldPos(step));
    }
    AddPathPoint(bridge->GetStepWorldPos(to));
    // A climb to the top goes on to the exit and a descent to step 0 goes on to the entrance, so
    // the racer ends off the steps.
    if (to >= last) AddPathPoint(bridge->GetExitWaypointPos());
    if (to <= 0) AddPathPoint(bridge->GetEntranceWaypointPos());
}

void PlayerAICommander::MoveUpTheBridge() {
    const PlayerCharacter* chara = player.Get();
    Bridge* bridge = targetBridge.Get();
    if (!chara || chara->isDead) return;
    if (!bridge) return GoAndBuildOrWhatever();
    bridgeBuildState = BuildState::BuildingUp;
    AddBridgeWayPoints(bridge, bridge->WorldPosToStep(chara->GetWorldPos()), bridge->maxSteps - 1);
    // Ending the climb and getting stuck on it both lead back down. Completing the bridge is
    // noticed in OnBrickPutDown, which replaces this path with the one through the gate.
    MoveAlongPath(&PlayerAICommander::MoveDownTheBridge, &PlayerAICommander::MoveDownTheBridge);
}

void PlayerAICommander::OnBrickPutDown(Bridge* bridge, int step) {
    PlayerCommanderBase::OnBrickPutDown(bridge, step);
    const PlayerCharacter* chara = player.Get();
    // Bricks laid outside a planned climb do not change the path.
    if (!chara || strategy != StrategyType::Build || bridgeBuildState != BuildState::BuildingUp) return;
    // Steps count from 0, so on a bridge of 20 the top one is 19. This is asked before the empty
    // hands, or a racer laying its last brick on the top step would turn back.
    if (bridge && step >= bridge->maxSteps - 1) {
        MoveThroughBridgeGate();
    } else if (chara->bricksTotalCount() == 0) {
        MoveDownTheBridge();
    }
}

void PlayerAICommander::MoveDownTheBridge() {
    const PlayerCharacter* chara = player.Get();
    Bridge* bridge = targetBridge.Get();
    if (!chara || chara->isDead) return;
    if (!bridge) return GoAndCollectOrWhatever();
    bridgeBuildState = BuildState::MovingDown;
    // Begins at the step the racer stands on, so a descent resumed after being stuck does not
    // start over from the top.
    AddBridgeWayPoints(bridge, bridge->WorldPosToStep(chara->GetWorldPos()), 0);
    MoveAlongPath(onMovedDownTheBridge, &PlayerAICommander::OnStuckMovingDownTheBridge);
}

void PlayerAICommander::OnMovedDownTheBridge() {
    const PlayerCharacter* chara = player.Get();
    if (chara && !chara->isDead) GoAndCollectOrWhatever();
}

void PlayerAICommander::MoveThroughBridgeGate() {
    Bridge* bridge = targetBridge.Get();
    if (!bridge) return DoWhatever();
    ClearPathPoints();
    // A straight line of two points made by hand, with no mesh query between the top step and the
    // exit.
    if (const PlayerCharacter* chara = player.Get()) AddPathPoint(chara->GetWorldPos());
    AddPathPoint(bridge->GetExitWaypointPos());
    MoveAlongPath(&PlayerAICommander::DoWhatever, &PlayerAICommander::DoWhatever);
}

// Racers converging on one entrance hold each other off it: stuck that close, the racer is there.
void PlayerAICommander::OnStuckOnTheWayToTheBridge() {
    const PlayerCharacter* chara = player.Get();
    const Bridge* bridge = targetBridge.Get();
    if (chara && bridge && FlatDistance(chara->GetWorldPos(), bridge->GetEntranceWaypointPos()) <= CROWDED_GOAL_DISTANCE) {
        return MoveUpTheBridge();
    }
    GoAndBuildOrWhatever();
}

// Off the steps already, a racer held off the entrance by others is down.
void PlayerAICommander::OnStuckMovingDownTheBridge() {
    const PlayerCharacter* chara = player.Get();
    const Bridge* bridge = targetBridge.Get();
    if (chara && bridge && bridge->WorldPosToStep(chara->GetWorldPos()) <= CROWDED_BOTTOM_STEP) return OnMovedDownTheBridge();
    MoveDownTheBridge();
}

void PlayerAICommander::OnBridgeLockChanged(int mask) {
    PlayerCommanderBase::OnBridgeLockChanged(mask);
    // The mask is not looked at. The flag only asks OnFixedUpdateControl to test the lock when the
    // racer is near its entrance.
    bridgeLockRecheckFlag = true;
}

// [SECTION] Bricks

Brick* PlayerAICommander::GetNearestPickableBrick() const {
    const PlayerCharacter* chara = player.Get();
    const Level* own = level.Get();
    if (!chara || !own) return nullptr;
    const LevelFloor* floor = chara->levelFloor.Get();
    const Vector3 from = chara->GetWorldPos();
    Brick* best = nullptr;
    float bestDistance = 0.0f;
    for (const engine::Ref<Brick>& ref : own->looseBricks) {
        Brick* brick = ref.Get();
        // Left out are bricks on other floors, those of no use to this racer, those still moving,
        // whose place would be out of date, and those already listed as failed.
        if (!brick || brick->levelFloor() != floor || !brick->IsPickable(chara->factionId) || brick->IsBrickMoving() ||
            IsBrickUnreachable(brick)) {
            continue;
        }
        // The squared distance gives the same order without a root; height counts here, unlike in
        // FlatDistance.
        const float distance = (brick->transform()->position() - from).sqrMagnitude();
        if (!best || distance < bestDistance) {
            best = brick;
            bestDistance = distance;
        }
    }
    return best;
}

Brick* PlayerAICommander::FindBrickAndPath() {
    const PlayerCharacter* chara = player.Get();
    const Level* own = level.Get();
    if (!chara || !own) return nullptr;
    // Each failure is listed, so no brick is tried twice; the bound holds even if the list could not grow.
    const size_t tries = own->looseBricks.size();
    for (size_t i = 0; i < tries; ++i) {
        Brick* brick = GetNearestPickableBrick();
        if (!brick) return nullptr;
        // A path that ends within the racer's zapping radius of the brick is good enough; it need
        // not reach the brick's centre.
        switch (FindPathTo(brick->transform()->position(), chara->finalZappingRadius())) {
            case FindPathResult::Success:
                return brick;
            case FindPathResult::Unavailable:
                // The racer is off the mesh, so no brick is to blame: the search ends without
                // listing any.
                return nullptr;
            case FindPathResult::Failure:
                AddUnrechableBrick(brick);
                break;
        }
    }
    return nullptr;
}

bool PlayerAICommander::TryToCollect() {
    const PlayerCharacter* chara = player.Get();
    if (!chara || !chara->canPickupBricks()) return false;
    // Searched before strategy and target change, so a failed attempt leaves both as they were for
    // the next link of the chain.
    Brick* brick = FindBrickAndPath();
    if (!brick) return false;
    strategy = StrategyType::Collect;
    targetBrick = brick;
    MoveAlongPath(onTargetBrickReached, onStuckOnTheWayToBrick);
    return true;
}

bool PlayerAICommander::IsBrickUnreachable(const Brick* brick) const {
    return std::any_of(unreachableBricks.begin(), unreachableBricks.end(),
                       [brick](const UnreachableBrick& entry) { return entry.brick.Get() == brick; });
}

void PlayerAICommander::AddUnrechableBrick(Brick* brick) {
    if (!brick || IsBrickUnreachable(brick)) return;
    UnreachableBrick entry;
    entry.brick = brick;
    entry.lastPos = brick->transform()->position();
    entry.failTime = GetCurrentTime();
    // Added at the end with the present time, which keeps the list in order of failTime;
    // ReevaluateUnreachableBricks relies on that order.
    unreachableBricks.push_back(entry);
}

bool PlayerAICommander::ReevaluateUnreachableBricks() {
    const PlayerCharacter* chara = player.Get();
    if (unreachableBricks.empty() || !chara) return false;
    const float now = GetCurrentTime();
    size_t expired = 0;
    // The oldest entries are in front, so the scan can stop at the first one not yet due. At time
    // 50 with a timeout of 10, failures at 35 and 40 are due and one at 45 is not.
    while (expired < unreachableBricks.size() && unreachableBricks[expired].failTime <= now - UNREACHABLE_TIMEOUT) {
        ++expired;
    }
    bool removed = false;
    bool renewed = false;
    // Goes backwards so that erasing an entry does not shift those still to be looked at.
    for (size_t i = expired; i-- > 0;) {
        if (unreachableBricks[i].CheckIfStillUnreachable(*chara)) {
            unreachableBricks[i].failTime = now;
            renewed = true;
        } else {
            unreachableBricks.erase(unreachableBricks.begin() + static_cast<std::ptrdiff_t>(i));
            removed = true;
        }
    }
    if (renewed) {
        // Renewed entries sit at the front with the newest time, so the order by failTime has to
        // be restored.
        ValueLists::StableSort(unreachableBricks, [](const UnreachableBrick& a, const UnreachableBrick& b) {
            return a.failTime < b.failTime;
        });
    }
    return removed;
}

void PlayerAICommander::OnTargetBrickReached() {
    const PlayerCharacter* chara = player.Get();
    if (!chara || chara->isDead) return;
    Brick* brick = targetBrick.Get();
    // A brick still pickable on arrival was not picked up from there; without the entry the racer
    // would choose the same nearest brick again.
    if (brick && brick->IsPickable(chara->factionId)) AddUnrechableBrick(brick);
    GoAndCollectOrWhatever();
}

void PlayerAICommander::OnStuckOnTheWayToBrick() {
    const PlayerCharacter* chara = player.Get();
    Brick* brick = targetBrick.Get();
    // A brick that is gone needs no entry. The Collect branch of OnFixedUpdateControl sees it at
    // the next step and, if the racer has room, plans anew.
    if (!chara || !brick || !brick->IsPickable(chara->factionId)) return;
    AddUnrechableBrick(brick);
    GoAndCollectOrWhatever();
}

void PlayerAICommander::OnBrickPickedUp(Brick* brick) {
    PlayerCommanderBase::OnBrickPickedUp(brick);
    const PlayerCharacter* chara = player.Get();
    if (!chara) return;
    // A brick gathered in passing does not disturb the run to the target; a full load does,
    // whichever brick filled it.
    if (brick != targetBrick.Get() && chara->canPickupBricks()) return;
    targetBrick = nullptr;
    if (chara->bricksTotalCount() > BricksToGoBuilding()) {
        GoAndBuildOrWhatever();
    } else {
        GoAndCollectOrWhatever();
    }
}

// [SECTION] Targets and transporters

bool PlayerAICommander::TryToMoveToTarget(const Vector3& pos, OrvexGameUtils::ComponentBase* target,
                                          bool forceIfNeeded) {
    const PlayerCharacter* chara = player.Get();
    if (!target || !chara) return false;
    if (FindPathTo(pos, chara->charaRadius()) != FindPathResult::Success) {
        if (!forceIfNeeded) return false;
        // With forceIfNeeded the racer runs straight at a goal the mesh gives no path to, as the
        // finish area callers ask.
        SetStraightPathTo(pos);
    }
    strategy = StrategyType::MovingToTarget;
    // Null for a target that is not a transporter, such as the finish area; UpdateMoveToTarget and
    // RefuseUnusedTransporter then do nothing.
    targetTransporter = dynamic_cast<PlayerTransporter*>(target);
    MoveAlongPath(&PlayerAICommander::OnMovedToTarget, &PlayerAICommander::OnGotStuckOnWayToTarget);
    return true;
}

void PlayerAICommander::UpdateMoveToTarget() {
    PlayerTransporter* transporter = targetTransporter.Get();
    // Somebody else may take the last free driver while the racer is on its way; it then gives up
    // at once instead of running to the end.
    if (transporter && !transporter->CanTransportPlayer(player.Get())) DoWhatever();
}

// A transporter that has not taken the racer once it is there (or on the way) will not take it on the next
// try either: trying it at once again would hold the racer at its mouth.
void PlayerAICommander::OnMovedToTarget() {
    RefuseUnusedTransporter();
    DoWhatever();
}

void PlayerAICommander::OnGotStuckOnWayToTarget() {
    RefuseUnusedTransporter();
    DoWhatever();
}

void PlayerAICommander::RefuseUnusedTransporter() {
    const PlayerCharacter* chara = player.Get();
    // Being transported means the station did take the racer. Only one refusal is remembered, and
    // it lasts until the next floor or the next start of gameplay.
    if (targetTransporter && chara && chara->state != CharaState::BeingTransported) refusedTransporter = targetTransporter;
}

int PlayerAICommander::CompareTransporters(PlayerTransporter* a, PlayerTransporter* b) const {
    PlayerCharacter* chara = player.Get();
    // Usable stations come first, which lets the caller stop at the first one that is not. Neither
    // argument can be null, because the sort does not compare absent entries.
    if (const int c = Ordering::FlagFirst(a->CanTransportPlayer(chara), b->CanTransportPlayer(chara))) return c;
    if (!chara) return 0;
    const Vector3 at = chara->GetWorldPos();
    return Floats((a->GetAITargetPos() - at).sqrMagnitude(), (b->GetAITargetPos() - at).sqrMagnitude());
}

bool PlayerAICommander::TryToMoveToTransporter() {
    PlayerCharacter* chara = player.Get();
    LevelFloor* floor = chara ? chara->levelFloor.Get() : nullptr;
    if (!floor) return false;
    std::vector<engine::Ref<PlayerTransporter>>& transporters = floor->GetTransporerList();
    // Sorts the floor's own list in place, so its order is whatever the last racer left and has to
    // be made again at each call.
    RefLists::StableSort(transporters,
                         [this](PlayerTransporter* a, PlayerTransporter* b) { return CompareTransporters(a, b); });
    for (size_t i = 0; i < transporters.size(); ++i) {
        PlayerTransporter* transporter = transporters[i].Get();
        if (!transporter || transporter == refusedTransporter.Get()) continue;
        if (!transporter->CanTransportPlayer(chara)) break;
        if (TryToMoveToTarget(transporter->GetAITargetPos(), transporter, false)) return true;
    }
    return false;
}

void PlayerAICommander::OnGateEntered(BridgeGate* gate) {
    PlayerCommanderBase::OnGateEntered(gate);
    const LevelFloor* next = gate ? gate->targetLevelFloor.Get() : nullptr;
    FinishArea* finish = next ? next->finishZone.Get() : nullptr;
    // Already at the gate the racer heads for a finish area on the floor beyond, without waiting
    // to enter that floor.
    if (finish) TryToMoveToTarget(finish->transform()->position(), finish, true);
}

void PlayerAICommander::OnLevelFloorEneterd(LevelFloor* floor) {
    PlayerCommanderBase::OnLevelFloorEneterd(floor);
    targetBrick = nullptr;
    // The brick and the refused station belong to the floor just left and must not affect the
    // choices on this one.
    refusedTransporter = nullptr;
    RefreshOpponentRelations();
    UpdateRubberbanding();
    const PlayerCharacter* chara = player.Get();
    const Level* own = chara ? chara->level.Get() : nullptr;
    if (!own || !own->matchInProgress) return;
    FinishArea* finish = floor ? floor->finishZone.Get() : nullptr;
    // A floor with a finish area leaves nothing to weigh: the run to it goes before the decision
    // chain.
    if (finish && TryToMoveToTarget(finish->transform()->position(), finish, true)) return;
    DoWhatever();
}

// [SECTION] Wandering

void PlayerAICommander::StartWandering() {
    wanderingAroundDuration = WANDER_AROUND_DURATION;
    wanderingAroundElapsed = 0.0f;
    strategy = StrategyType::WanderAround;
}

bool PlayerAICommander::TryToWander() {
    StartWandering();
    if (FindWanderingPath()) {
        MoveAlongPath(&PlayerAICommander::DoWhatever, &PlayerAICommander::DoWhatever);
    } else {
        // As the last link of the chains this succeeds even without a path: the racer stands until
        // the wandering time is up, and DoWhatever then tries everything again.
        StopMoving();
    }
    return true;
}

bool PlayerAICommander::FindWanderingPath(float minFlatDistance) {
    const PlayerCharacter* chara = player.Get();
    const LevelFloor* floor = chara ? chara->levelFloor.Get() : nullptr;
    if (!floor || floor->wanderingPoints.empty()) return false;
    const int count = static_cast<int>(floor->wanderingPoints.size());
    // Begins at a random point and wraps round, so each is tried once: with 5 points and a start
    // at 3 the order is 3, 4, 0, 1, 2.
    const int first = engine::Random::Range(0, count);
    for (int i = 0; i < count; ++i) {
        AIWanderingPoint* point = floor->wanderingPoints[static_cast<size_t>((first + i) % count)].Get();
        if (!point) continue;
        const Vector3 goal = point->GetRandomPointInside();
        // A minimum of zero or less accepts any goal; the crowd escapes pass a distance, so a
        // point close by is skipped.
        if (minFlatDistance > 0.0f && FlatDistance(goal, chara->GetWorldPos()) < minFlatDistance) continue;
        if (FindPathTo(goal, chara->charaRadius()) == FindPathResult::Success) return true;
    }
    return false;
}

}  // namespace Stackfall
