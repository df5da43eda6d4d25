#include "game/racers/RouteCommander.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/navigation/NavMesh.h"
#include "game/level/Brick.h"
#include "game/level/BrickSpawnPoint.h"
#include "game/level/Bridge.h"
#include "game/level/FinishArea.h"
#include "game/level/Level.h"
#include "game/level/LevelFloor.h"
#include "game/racers/NearestBricks.h"
#include "game/racers/PlayerAICommander.h"
#include "game/racers/PlayerCharacter.h"

namespace Stackfall {
namespace {

using CharaState = PlayerCharacter::CharaState;
using engine::Vector3;

// A brick whose path is not complete still counts, behind every brick that can be reached.
constexpr float UNREACHABLE_PENALTY = 1000.0f;
// A bridge locked against the racer is taken only when every other one is locked too; one it got stuck on
// comes before those.
constexpr int LOCKED_PENALTY = 1000;
constexpr int AVOIDED_PENALTY = 500;
// Loose bricks this far above or below the racer lie on another floor.
// A new goal this close to the old one keeps the path already made.
constexpr float SAME_GOAL_DISTANCE = 0.5f;

float FlatDistance(const Vector3& a, const Vector3& b) {
    const float dx = a.x - b.x;
    const float dz = a.z - b.z;
    return std::sqrt(dx * dx + dz * dz);
}

}  // namespace

RouteCommander::RouteCommander() {
    onCorner_ = [this] { ++corner_; };
    onGoal_ = [this] { arrived_ = true; };
}

RouteCommander::RouteCommander(const RouteCommander& other)
    : Cloneable(other),
      cornerThreshold(other.cornerThreshold),
      goalThreshold(other.goalThreshold),
      progressDistance(other.progressDistance),
      waitingReplanInterval(other.waitingReplanInterval) {
    onCorner_ = [this] { ++corner_; };
    onGoal_ = [this] { arrived_ = true; };
}

RouteCommander* RouteCommander::SteerAsAutopilot(PlayerCharacter& chara) {
    RouteCommander* own = chara.GetComponent<RouteCommander>();
    if (!own) own = chara.gameObject()->AddComponent<RouteCommander>();
    own->SetEnabled(true);
    chara.AssignCommander(own);
    return own;
}

PlayerCommanderBase* RouteCommander::AutopilotCommander(PlayerCharacter* chara,
                                                          const LevelDefinition::PlayerDefinition* def) {
    if (!chara) return nullptr;
    if (!def) return SteerAsAutopilot(*chara);
    PlayerAICommander* own = chara->MakeAIControllerPlayer();
    own->ApplyConfig(def->ai);
    return own;
}

Bridge* RouteCommander::targetBridge() const { return bridge_.Get(); }

// [SECTION] Hooks

void RouteCommander::OnLinkToChara(PlayerCharacter* chara) {
    PlayerCommanderBase::OnLinkToChara(chara);
    SetPhase(Phase::Idle);
}

void RouteCommander::OnLevelReset() {
    SetPhase(Phase::Idle);
    bridge_ = nullptr;
    brick_ = nullptr;
    skippedBrick_ = nullptr;
    avoidedBridge_ = nullptr;
    lane_ = 0;
    hasPath_ = false;
    hasGoal_ = false;
    stallCount_ = 0;
    // A retry starts the match clock again, so no clock carries over from the run before.
    stallTime_ = 0.0f;
    waitTime_ = 0.0f;
    bestDistance_ = 0.0f;
    lastBrickCount_ = -1;
}

void RouteCommander::OnStartGameplay() { Replan(); }

void RouteCommander::OnLevelEnd(bool) {
    if (PlayerCharacter* chara = player.Get()) EnterIdle(*chara);
}

void RouteCommander::OnPlayerRespawned() { Replan(); }

void RouteCommander::OnKnockedDownBySomebody(PlayerCharacter*) {
    SetPhase(Phase::Down);
    hasPath_ = false;
}

void RouteCommander::OnGotUpFromKnockDown() { Replan(); }

void RouteCommander::OnBridgeLockChanged(int) { Replan(); }

// Leaving a bridge ends a climb past its gate or a walk back down; elsewhere it is a brush with its edge.
void RouteCommander::OnBridgeExited(Bridge*) {
    if (phase_ == Phase::Exiting || phase_ == Phase::Descending || phase_ == Phase::Climbing) Replan();
}

// A floor entered off any bridge (a fall, a respawn) is a new start; one entered through a gate waits for
// the racer to leave the bridge.
void RouteCommander::OnLevelFloorEneterd(LevelFloor*) {
    avoidedBridge_ = nullptr;
    const PlayerCharacter* chara = player.Get();
    if (chara && !chara->isOnBridge()) Replan();
}

void RouteCommander::OnBrickPickedUp(Brick*) {
    skippedBrick_ = nullptr;
    if (phase_ == Phase::Collecting) brick_ = nullptr;
}

// [SECTION] Planning

void RouteCommander::SetPhase(Phase next) {
    phase_ = next;
    arrived_ = false;
    hasPath_ = false;
}

bool RouteCommander::MatchRuns(const PlayerCharacter& chara) const {
    const Level* level = chara.level.Get();
    return level && level->matchInProgress && !chara.isDead;
}

void RouteCommander::EnterIdle(PlayerCharacter& chara) {
    if (phase_ != Phase::Idle) chara.StopMoving();
    SetPhase(Phase::Idle);
    hasGoal_ = false;
}

void RouteCommander::Replan() {
    PlayerCharacter* chara = player.Get();
    if (!chara) return;
    if (!MatchRuns(*chara)) {
        EnterIdle(*chara);
        return;
    }
    arrived_ = false;
    hasPath_ = false;
    hasGoal_ = false;
    brick_ = nullptr;
    waitTime_ = 0.0f;
    if (chara->state == CharaState::KnockedDown) {
        SetPhase(Phase::Down);
        return;
    }
    Bridge* onBridge = chara->bridge.Get();
    // Up on the steps the bridge decides; at its foot and past its gate, the floor the racer is on.
    if (onBridge && chara->bridgeStep > 0 && chara->bridgeStep < onBridge->maxSteps) {
        PlanOnBridge(*chara, *onBridge);
        return;
    }
    if (LevelFloor* floor = chara->levelFloor.Get()) {
        PlanOnFloor(*chara, *floor);
        return;
    }
    SetPhase(Phase::Waiting);
    chara->StopMoving();
}

void RouteCommander::PlanOnBridge(PlayerCharacter& chara, Bridge& onBridge) {
    bridge_ = &onBridge;
    if (onBridge.levelFloor.Get() != chara.levelFloor.Get()) {
        SetPhase(Phase::Exiting);
    } else if (chara.bricksTotalCount() > 0 && !onBridge.IsActivelyLockedForFaction(chara.factionId)) {
        SetPhase(Phase::Climbing);
    } else {
        SetPhase(Phase::Descending);
    }
}

void RouteCommander::PlanOnFloor(PlayerCharacter& chara, LevelFloor& floor) {
    if (floor.finishZone) {
        SetPhase(Phase::ToFinish);
        bridge_ = nullptr;
        return;
    }
    Bridge* chosen = ChooseBridge(chara, floor);
    bridge_ = chosen;
    if (!chosen) {
        SetPhase(Phase::Waiting);
        chara.StopMoving();
        return;
    }
    bricksWanted_ = std::min(chosen->GetEffectiveBrickRequirementForFaction(chara.factionId), chara.brickCapacity);
    if (chara.bricksTotalCount() >= bricksWanted_) {
        SetPhase(Phase::ToEntrance);
        return;
    }
    SetPhase(Phase::Collecting);
}

// The fewest bricks needed decides; among equals, the bridge fewer racers are after, then the nearest, so
// that racers starting together spread over the bridges instead of queueing on one.
Bridge* RouteCommander::ChooseBridge(const PlayerCharacter& chara, const LevelFloor& floor) const {
    Bridge* best = nullptr;
    int bestCost = std::numeric_limits<int>::max();
    int bestCrowd = 0;
    float bestDistance = 0.0f;
    const Bridge* avoided = avoidedBridge_.Get();
    for (const engine::Ref<Bridge>& ref : floor.bridges) {
        Bridge* candidate = ref.Get();
        if (!candidate) continue;
        int cost = candidate->GetEffectiveBrickRequirementForFaction(chara.factionId);
        if (candidate->IsActivelyLockedForFaction(chara.factionId)) cost += LOCKED_PENALTY;
        if (candidate == avoided) cost += AVOIDED_PENALTY;
        const int crowd = CrowdOn(chara, *candidate);
        const float distance = FlatDistance(chara.GetWorldPos(), candidate->GetEntranceWaypointPos());
        const bool better = !best || cost < bestCost ||
                            (cost == bestCost && (crowd < bestCrowd || (crowd == bestCrowd && distance < bestDistance)));
        if (better) {
            best = candidate;
            bestCost = cost;
            bestCrowd = crowd;
            bestDistance = distance;
        }
    }
    return best;
}

int RouteCommander::CrowdOn(const PlayerCharacter& chara, const Bridge& candidate) const {
    const Level* level = chara.level.Get();
    if (!level) return 0;
    int crowd = 0;
    for (const engine::Ref<PlayerCharacter>& ref : level->players) {
        const PlayerCharacter* other = ref.Get();
        if (!other || other == &chara || other->isDead) continue;
        const auto* route = dynamic_cast<const RouteCommander*>(other->commander.Get());
        if (other->bridge.Get() == &candidate || (route && route->bridge_.Get() == &candidate)) ++crowd;
    }
    return crowd;
}

Brick* RouteCommander::ChooseBrick(PlayerCharacter& chara) {
    const NearestBricks<BRICK_CANDIDATES> nearest(chara, chara.levelFloor.Get(), skippedBrick_.Get(), FlatDistance);
    return nearest.Cheapest([this](const Vector3& from, const Vector3& to) { return PathCost(from, to); });
}

float RouteCommander::PathCost(const Vector3& from, const Vector3& to) {
    if (!engine::NavMesh::CalculatePath(from, to, scratchPath_) ||
        scratchPath_.status() != engine::NavMeshPathStatus::PathComplete) {
        return UNREACHABLE_PENALTY + FlatDistance(from, to);
    }
    float length = 0.0f;
    const auto corners = scratchPath_.corners();
    for (size_t i = 1; i < corners.size(); ++i) length += (corners[i] - corners[i - 1]).magnitude();
    return length;
}

// [SECTION] Per-step steering

void RouteCommander::OnFixedUpdateControl() {
    PlayerCharacter* chara = player.Get();
    if (!chara) return;
    if (!MatchRuns(*chara)) {
        EnterIdle(*chara);
        return;
    }
    if (phase_ == Phase::Idle) Replan();
    if (chara->state != CharaState::Running) return;
    if (phase_ == Phase::Down) Replan();
    WatchProgress(*chara);
    Bridge* onBridge = bridge_.Get();
    switch (phase_) {
        case Phase::Collecting:
            Collect(*chara);
            break;
        case Phase::ToEntrance:
            if (!onBridge) return Replan();
            // Only from the entrance itself: a racer that brushes the bridge from the side would climb
            // across it and off its edge.
            if (arrived_) {
                SetPhase(Phase::Climbing);
                return Climb(*chara, *onBridge);
            }
            FollowPath(*chara, onBridge->GetEntranceWaypointPos(), goalThreshold);
            break;
        case Phase::Climbing:
            if (!onBridge) return Replan();
            Climb(*chara, *onBridge);
            break;
        case Phase::Descending:
            if (!onBridge) return Replan();
            Descend(*chara, *onBridge);
            break;
        case Phase::Exiting:
            if (!onBridge) return Replan();
            Exit(*chara, *onBridge);
            break;
        case Phase::ToFinish:
            RunToFinish(*chara);
            break;
        case Phase::Waiting:
            waitTime_ += engine::Time::deltaTime();
            if (waitTime_ >= waitingReplanInterval) Replan();
            break;
        case Phase::Idle:
        case Phase::Down:
            break;
    }
}

void RouteCommander::Collect(PlayerCharacter& chara) {
    if (chara.bricksTotalCount() >= bricksWanted_ || !chara.canPickupBricks()) {
        SetPhase(Phase::ToEntrance);
        return;
    }
    Brick* target = brick_.Get();
    if (!target || !target->IsPickable(chara.factionId)) {
        target = ChooseBrick(chara);
        brick_ = target;
        hasPath_ = false;
    }
    if (target) {
        FollowPath(chara, target->transform()->position(), 0.05f);
        return;
    }
    // All there are: go with what is carried, or wait for bricks to come back.
    if (chara.bricksTotalCount() > 0 && bridge_) {
        SetPhase(Phase::ToEntrance);
        return;
    }
    SetPhase(Phase::Waiting);
    waitTime_ = 0.0f;
    chara.StopMoving();
}

// Aims a few steps ahead along the bridge, which follows its curve; at the top, the exit beyond the gate.
void RouteCommander::Climb(PlayerCharacter& chara, Bridge& onBridge) {
    const bool aboard = chara.bridge.Get() == &onBridge;
    const int step = aboard ? std::max(chara.bridgeStep, 0) : 0;
    if (aboard && chara.bricksTotalCount() == 0) {
        const int ownRunEnd = onBridge.GetFactionLastStep(chara.factionId, step);
        if (ownRunEnd < onBridge.maxSteps && ownRunEnd <= chara.bridgeStepInFront + 1) {
            SetPhase(Phase::Descending);
            return Descend(chara, onBridge);
        }
    }
    // Near the foot the racer lines up with the bridge first.
    const int ahead = step + (step < STEP_LOOKAHEAD ? 1 : STEP_LOOKAHEAD);
    if (ahead >= onBridge.maxSteps) {
        SetGoal(onBridge.GetExitWaypointPos());
        RunStraight(chara, onBridge.GetExitWaypointPos(), goalThreshold);
        if (arrived_) Replan();
        return;
    }
    const Vector3 target = OnLane(onBridge, aboard ? ahead : 0);
    SetGoal(onBridge.GetExitWaypointPos());
    chara.RunToTarget(target, 1.0f, cornerThreshold, nullptr);
}

void RouteCommander::Descend(PlayerCharacter& chara, Bridge& onBridge) {
    const Vector3 entrance = onBridge.GetEntranceWaypointPos();
    SetGoal(entrance);
    const bool aboard = chara.bridge.Get() == &onBridge;
    // At the foot the floor is reached: there is no need to crowd the entrance itself.
    if (aboard && (chara.bridgeStep == -1 || chara.bridgeStep == 0)) return Replan();
    const int behind = aboard ? chara.bridgeStep - STEP_LOOKAHEAD : -1;
    if (behind > 0) {
        chara.RunToTarget(OnLane(onBridge, behind), 1.0f, cornerThreshold, nullptr);
        return;
    }
    RunStraight(chara, entrance, goalThreshold);
    if (arrived_) Replan();
}

void RouteCommander::Exit(PlayerCharacter& chara, Bridge& onBridge) {
    if (onBridge.levelFloor.Get() == chara.levelFloor.Get()) return Replan();
    const Vector3 exit = onBridge.GetExitWaypointPos();
    SetGoal(exit);
    RunStraight(chara, exit, goalThreshold);
    if (arrived_) {
        // Past the gate, whether or not the bridge has let go of the racer yet.
        arrived_ = false;
        if (LevelFloor* floor = chara.levelFloor.Get()) {
            PlanOnFloor(chara, *floor);
        } else {
            Replan();
        }
    }
}

void RouteCommander::RunToFinish(PlayerCharacter& chara) {
    const LevelFloor* floor = chara.levelFloor.Get();
    const FinishArea* finish = floor ? floor->finishZone.Get() : nullptr;
    if (!finish) return Replan();
    FollowPath(chara, finish->transform()->position(), goalThreshold);
}

// [SECTION] Moving

void RouteCommander::FollowPath(PlayerCharacter& chara, const Vector3& goal, float threshold) {
    SetGoal(goal);
    if (!hasPath_ || FlatDistance(goal, pathGoal_) > SAME_GOAL_DISTANCE || std::fabs(goal.y - pathGoal_.y) > 1.0f) {
        hasPath_ = true;
        pathGoal_ = goal;
        corner_ = 1;
        if (!engine::NavMesh::CalculatePath(chara.GetWorldPos(), goal, path_)) path_.ClearCorners();
    }
    const auto corners = path_.corners();
    // The last corner is the mesh's nearest point to the goal: the goal itself is where to end.
    if (corner_ + 1 >= static_cast<int>(corners.size())) {
        RunStraight(chara, goal, threshold);
        return;
    }
    chara.RunToTarget(corners[static_cast<size_t>(corner_)], 1.0f, cornerThreshold, onCorner_);
}

void RouteCommander::RunStraight(PlayerCharacter& chara, const Vector3& goal, float threshold) {
    chara.RunToTarget(goal, 1.0f, threshold, onGoal_);
}

void RouteCommander::SetGoal(const Vector3& goal) {
    if (hasGoal_ && (goal - goal_).magnitude() <= SAME_GOAL_DISTANCE) return;
    goal_ = goal;
    hasGoal_ = true;
    bestDistance_ = std::numeric_limits<float>::max();
    stallTime_ = 0.0f;
}

// Headway is getting nearer to the goal, or a change in the stack; without either for STALL_TIMEOUT the
// plan is made again, and a brick that could not be reached is passed over once.
void RouteCommander::WatchProgress(PlayerCharacter& chara) {
    if (!hasGoal_) return;
    const int bricks = chara.bricksTotalCount();
    const float distance = (chara.GetWorldPos() - goal_).magnitude();
    if (bricks != lastBrickCount_ || distance < bestDistance_ - progressDistance) {
        lastBrickCount_ = bricks;
        bestDistance_ = std::min(distance, bestDistance_);
        stallTime_ = 0.0f;
        return;
    }
    stallTime_ += engine::Time::deltaTime();
    if (stallTime_ < STALL_TIMEOUT) return;
    OnStalled(chara);
}

// Stuck on a bridge, the racer tries another lane; stuck climbing, it also gives that bridge up for now
// (racers queued on one bridge can hold each other there for ever). Elsewhere a brick it could not reach
// is passed over once.
void RouteCommander::OnStalled(PlayerCharacter& chara) {
    ++stallCount_;
    stallTime_ = 0.0f;
    bestDistance_ = std::numeric_limits<float>::max();
    lane_ = (lane_ + 1) % 3;
    if (phase_ == Phase::Collecting) skippedBrick_ = brick_;
    if (phase_ == Phase::Climbing && chara.isOnBridge()) {
        avoidedBridge_ = bridge_;
        SetPhase(Phase::Descending);
        return;
    }
    Replan();
}

Vector3 RouteCommander::OnLane(Bridge& onBridge, int step) const {
    const Vector3 centre = onBridge.GetStepWorldPos(step);
    if (lane_ == 0) return centre;
    const float heading = onBridge.GetStepWorldAngle(step) * engine::Mathf::Deg2Rad;
    const Vector3 right(std::cos(heading), 0.0f, -std::sin(heading));
    return centre + right * (lane_ == 1 ? LANE_OFFSET : -LANE_OFFSET);
}

}  // namespace Stackfall
