#include "content/match/HumanProxyCommander.h"

#include <array>
#include <cmath>
#include <limits>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/navigation/NavMesh.h"
#include "engine/render/Camera.h"
#include "framework/math/CameraUtils.h"
#include "game/level/Brick.h"
#include "game/level/BrickSpawnPoint.h"
#include "game/level/Bridge.h"
#include "game/level/FinishArea.h"
#include "game/level/Level.h"
#include "game/level/LevelFloor.h"
#include "game/racers/NearestBricks.h"
#include "game/racers/PlayerCharacter.h"

namespace Stackfall {
namespace {

using engine::Vector2;
using engine::Vector3;

// Bricks this far above or below the racer lie on another floor.
// Near enough to a bridge's entrance to start walking up it.
constexpr float ENTRANCE_REACH = 0.6f;
// A goal nearer than this in plan view is reached: the stick goes back to the middle.
constexpr float ARRIVED = 0.05f;
// A camera whose view gives no usable plane: the stick is taken as world axes.
constexpr float MIN_DETERMINANT = 1.0e-4f;

float FlatDistance(const Vector3& a, const Vector3& b) { return std::hypot(a.x - b.x, a.z - b.z); }

engine::Quaternion MainCameraRotation() {
    const engine::Camera* camera = engine::Camera::main();
    return camera ? camera->transform()->rotation() : engine::Quaternion::identity();
}

}  // namespace

HumanProxyCommander::HumanProxyCommander() = default;

HumanProxyCommander::HumanProxyCommander(const HumanProxyCommander& other)
    : Cloneable(other), bricksWanted(other.bricksWanted), reaimInterval(other.reaimInterval) {}

void HumanProxyCommander::OnLevelReset() {
    hasAim_ = false;
    sinceReaim_ = 0.0f;
}

// The stick maps through the camera's right and forward axes on the ground plane; this solves that map
// backwards for the direction wanted, at full tilt.
Vector2 HumanProxyCommander::StickTowards(const Vector3& direction) {
    using OrvexGameUtils::CameraUtils;
    const engine::Quaternion rot = MainCameraRotation();
    const Vector2 a = CameraUtils::GetPlaneVecFromCamera(rot, Vector2(1.0f, 0.0f), OrvexGameUtils::WorldPlane::XZ);
    const Vector2 b = CameraUtils::GetPlaneVecFromCamera(rot, Vector2(0.0f, 1.0f), OrvexGameUtils::WorldPlane::XZ);
    Vector2 want(direction.x, direction.z);
    if (want.sqrMagnitude() <= 0.0f) return Vector2(0.0f, 0.0f);
    want = want.normalized();
    const float det = a.x * b.y - b.x * a.y;
    if (std::fabs(det) < MIN_DETERMINANT) return want;
    const Vector2 stick((want.x * b.y - b.x * want.y) / det, (a.x * want.y - want.x * a.y) / det);
    return stick.sqrMagnitude() > 0.0f ? stick.normalized() : stick;
}

void HumanProxyCommander::OnUpdateControl() {
    PlayerCharacter* chara = player.Get();
    if (!isActiveAndEnabled() || !chara) return;
    const Level* level = chara->level.Get();
    if (!level || !level->matchInProgress || chara->isDead) {
        hasAim_ = false;
        Steer(Vector2(0.0f, 0.0f));
        return;
    }
    sinceReaim_ += engine::Time::deltaTime();
    if (!hasAim_ || sinceReaim_ >= reaimInterval) {
        sinceReaim_ = 0.0f;
        Reaim(*chara);
    }
    const Vector3 to = aim_ - chara->GetWorldPos();
    if (!hasAim_ || FlatDistance(aim_, chara->GetWorldPos()) < ARRIVED) {
        Steer(Vector2(0.0f, 0.0f));
        return;
    }
    Steer(StickTowards(to));
}

// [SECTION] Choosing where to go

void HumanProxyCommander::Reaim(PlayerCharacter& chara) {
    hasAim_ = false;
    if (chara.state != PlayerCharacter::CharaState::Running) return;
    Bridge* onBridge = chara.bridge.Get();
    if (onBridge && chara.bridgeStep > 0 && chara.bridgeStep < onBridge->maxSteps && AimOnBridge(chara, *onBridge))
        return;
    if (LevelFloor* floor = chara.levelFloor.Get()) AimOnFloor(chara, *floor);
}

// Up while there are bricks to lay and the bridge lets the racer on; down when there are none; past the
// top, on to the floor the bridge leads to.
bool HumanProxyCommander::AimOnBridge(PlayerCharacter& chara, Bridge& onBridge) {
    const int step = chara.bridgeStep;
    if (onBridge.levelFloor.Get() != chara.levelFloor.Get()) {
        aim_ = onBridge.GetExitWaypointPos();
    } else if (chara.bricksTotalCount() > 0 && !onBridge.IsActivelyLockedForFaction(chara.factionId)) {
        const int ahead = step + STEP_LOOKAHEAD;
        aim_ = ahead >= onBridge.maxSteps ? onBridge.GetExitWaypointPos() : onBridge.GetStepWorldPos(ahead);
    } else {
        const int behind = step - STEP_LOOKAHEAD;
        aim_ = behind > 0 ? onBridge.GetStepWorldPos(behind) : onBridge.GetEntranceWaypointPos();
    }
    hasAim_ = true;
    return true;
}

void HumanProxyCommander::AimOnFloor(PlayerCharacter& chara, LevelFloor& floor) {
    const Vector3 from = chara.GetWorldPos();
    if (const FinishArea* finish = floor.finishZone.Get()) {
        if (!AimAlongPath(from, finish->transform()->position())) {
            aim_ = finish->transform()->position();
            hasAim_ = true;
        }
        return;
    }
    const int carried = chara.bricksTotalCount();
    Brick* brick = carried < bricksWanted && chara.canPickupBricks() ? ChooseBrick(chara, floor) : nullptr;
    if (brick && AimAlongPath(from, brick->transform()->position())) return;
    if (carried == 0) return;
    Bridge* bridge = ChooseBridge(chara, floor);
    if (!bridge) return;
    const Vector3 entrance = bridge->GetEntranceWaypointPos();
    if (FlatDistance(from, entrance) <= ENTRANCE_REACH) {
        aim_ = bridge->GetStepWorldPos(std::min(STEP_LOOKAHEAD, bridge->maxSteps - 1));
        hasAim_ = true;
        return;
    }
    AimAlongPath(from, entrance);
}

// The fewest bricks still wanted decides; a bridge locked against the racer or out of reach is no choice.
Bridge* HumanProxyCommander::ChooseBridge(PlayerCharacter& chara, LevelFloor& floor) {
    Bridge* best = nullptr;
    int fewest = std::numeric_limits<int>::max();
    const Vector3 from = chara.GetWorldPos();
    for (const engine::Ref<Bridge>& ref : floor.bridges) {
        Bridge* candidate = ref.Get();
        if (!candidate || candidate->IsActivelyLockedForFaction(chara.factionId)) continue;
        const int need = candidate->GetEffectiveBrickRequirementForFaction(chara.factionId);
        if (need >= fewest) continue;
        if (!(PathLength(from, candidate->GetEntranceWaypointPos()) < std::numeric_limits<float>::max())) continue;
        best = candidate;
        fewest = need;
    }
    return best;
}

// The few nearest in plan view, then the shortest way among them.
Brick* HumanProxyCommander::ChooseBrick(PlayerCharacter& chara, LevelFloor& floor) {
    const NearestBricks<BRICK_CANDIDATES> nearest(chara, &floor, nullptr, FlatDistance);
    return nearest.Cheapest([this](const Vector3& from, const Vector3& to) { return PathLength(from, to); });
}

// [SECTION] Paths

bool HumanProxyCommander::AimAlongPath(const Vector3& from, const Vector3& goal) {
    if (!engine::NavMesh::CalculatePath(from, goal, path_) ||
        path_.status() != engine::NavMeshPathStatus::PathComplete) {
        return false;
    }
    const auto corners = path_.corners();
    // The last corner is the mesh's point under the goal: there the goal itself is the aim.
    aim_ = corners.size() > 2 ? corners[1] : goal;
    hasAim_ = true;
    return true;
}

float HumanProxyCommander::PathLength(const Vector3& from, const Vector3& goal) {
    if (!engine::NavMesh::CalculatePath(from, goal, path_) ||
        path_.status() != engine::NavMeshPathStatus::PathComplete) {
        return std::numeric_limits<float>::max();
    }
    float length = 0.0f;
    const auto corners = path_.corners();
    for (size_t i = 1; i < corners.size(); ++i) length += (corners[i] - corners[i - 1]).magnitude();
    return length;
}

}  // namespace Stackfall
