/*
 * Frames the local racer each fixed step while the mode is Gameplay. The blend derives a goal
 * point, rotation, distance and field of view from the racer's position and carried brick count,
 * moves the remembered values towards them, then poses the transform from the remembered values.
 * ResetState seeds that memory, so it has to run before the first smoothed blend. In Podium mode
 * the blend is skipped and the pose comes from the tweener, or from a direct copy when there is
 * none.
 */
#include "game/racers/PlayerCamera.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "game/racers/PlayerCharacter.h"

namespace Stackfall {

void PlayerCamera::OnInitComponent() {
    ComponentBase::OnInitComponent();
    cam = GetComponent<engine::Camera>();
    camTweener = GetComponent<OrvexGameUtils::CameraTweener>();
    if (!camTweener) {
        auto* tweener = gameObject()->AddComponent<OrvexGameUtils::CameraTweener>();
        tweener->duration = 1.5f;
        tweener->mode = OrvexGameUtils::Tweening::TweeningMode::Smooth;
        camTweener = tweener;
    }
    camTweener->InitComponent();
    ResetState();
}

void PlayerCamera::OnEnableComponent() {
    ComponentBase::OnEnableComponent();
    ResetState();
}

// The transform itself is not touched, just the blend's memory. With distanceMin 7 the remembered
// point lies 7 units ahead along curRot, and backing off 7 from it gives the present position
// again.
void PlayerCamera::ResetState() {
    curDist = distanceMin;
    curRot = engine::Quaternion::Euler(angleOffset.x, angleOffset.y, 0.0f);
    // The point the camera looks at now lies in front of it, so the first blend starts from where it is.
    curTargetPos = transform()->position() + curRot * engine::Vector3(0.0f, 0.0f, curDist);
}

void PlayerCamera::EnterGameplayMode() {
    mode = CamMode::Gameplay;
    ResetState();
}

// The mode changes before the template is checked, so a null template still stops the gameplay
// blend and leaves the camera where it stands.
void PlayerCamera::EnterPodiumMode(engine::Camera* podiumCamTemplate, float duration) {
    podiumCamTarget = podiumCamTemplate;
    mode = CamMode::Podium;
    if (!podiumCamTemplate) return;
    const engine::Transform* pose = podiumCamTemplate->transform();
    if (OrvexGameUtils::CameraTweener* tweener = camTweener.Get()) {
        tweener->TweenTo(OrvexGameUtils::CameraTweenTarget(pose->position(), pose->rotation(),
                                                           podiumCamTemplate->fieldOfView),
                         duration);
        return;
    }
    transform()->SetPositionAndRotation(pose->position(), pose->rotation());
    if (engine::Camera* camera = cam.Get()) {
        camera->fieldOfView = podiumCamTemplate->fieldOfView;
        camera->focalLength = podiumCamTemplate->focalLength;
    }
}

// With snap the goal values are taken as they are; otherwise a share of the gap is closed. A
// missing or dead racer leaves the camera still.
void PlayerCamera::BlendToGameplayTarget(bool snap) {
    const PlayerCharacter* target = targetPlayer.Get();
    engine::Camera* camera = cam.Get();
    if (!target || !camera || target->isDead) return;
    const engine::Vector3 p = target->GetWorldPos();
    const engine::Quaternion R = engine::Quaternion::Euler(angleOffset.x, angleOffset.y, 0.0f);
    const float H = target->BrickHeight() * float(target->bricksTotalCount());
    // The divisor is at least 1, so equal stack bounds cannot divide by zero. With the default
    // settings, 50 bricks of height 0.1 give H 5, k 3/8 = 0.375, distance 7 + 3 = 10 and field of
    // view 67.5.
    const float k =
        engine::Mathf::Clamp01((H - minBrickStackHeight) / std::max(1.0f, maxBrickStackHeight - minBrickStackHeight));
    // Bounds authored the wrong way round hold the camera at distanceMin rather than flip the clamp.
    const float D = engine::Mathf::Clamp(distanceMin + std::max(0.0f, H - minBrickStackHeight), distanceMin,
                                         std::max(distanceMin, distanceMax));
    const float F = engine::Mathf::Lerp(fovMin, fovMax, k);

    engine::Vector3 pos = p;
    engine::Quaternion rot = R;
    float dist = D;
    float fov = F;
    if (!snap) {
        // A step of 0.02 s against a smoothing time of 0.05 s closes 0.4 of the gap. The clamp
        // makes a step longer than the smoothing time land on the goal instead of passing it, and
        // a time near zero skips the smoothing.
        const float dt = engine::Time::deltaTime();
        if (positionSmoothingTime >= 0.0001f)
            pos = engine::Vector3::Lerp(curTargetPos, p, engine::Mathf::Clamp01(dt / positionSmoothingTime));
        if (rotationSmoothingTime >= 0.0001f)
            rot = engine::Quaternion::Slerp(curRot, R, engine::Mathf::Clamp01(dt / rotationSmoothingTime));
        // Distance and field of view share one factor, so the two stay in step as the stack grows.
        if (distanceSmoothingTime > 0.0001f) {
            const float c = engine::Mathf::Clamp01(dt / distanceSmoothingTime);
            fov = engine::Mathf::Lerp(camera->fieldOfView, F, c);
            dist = engine::Mathf::Lerp(curDist, D, c);
        }
    }
    curTargetPos = pos;
    curRot = rot;
    curDist = dist;

    engine::Transform* tr = transform();
    const engine::Vector3 camPos = pos + rot * engine::Vector3(0.0f, 0.0f, -dist);
    if (tr->position() != camPos) tr->SetPosition(camPos);
    if (tr->rotation() != rot) tr->SetRotation(rot);
    if (camera->fieldOfView != fov) camera->fieldOfView = fov;
}

void PlayerCamera::UpdateCam() {
    if (mode == CamMode::Gameplay) BlendToGameplayTarget(false);
}

// Ignores the mode, unlike UpdateCam.
void PlayerCamera::SnapToTarget() { BlendToGameplayTarget(true); }

std::vector<std::string> PlayerCamera::ValidateSettings() const {
    std::vector<std::string> problems;
    auto check = [&problems](bool ok, std::string what) {
        if (!ok) problems.push_back(std::move(what));
    };
    const std::pair<const char*, float> values[] = {
        {"fovMin", fovMin},
        {"fovMax", fovMax},
        {"distanceMin", distanceMin},
        {"distanceMax", distanceMax},
        {"minBrickStackHeight", minBrickStackHeight},
        {"maxBrickStackHeight", maxBrickStackHeight},
        {"angleOffset.x", angleOffset.x},
        {"angleOffset.y", angleOffset.y},
        {"positionSmoothingTime", positionSmoothingTime},
        {"rotationSmoothingTime", rotationSmoothingTime},
        {"distanceSmoothingTime", distanceSmoothingTime},
    };
    // Finiteness is settled first, because comparisons with a NaN are false and would add
    // misleading range messages below.
    for (const auto& [name, value] : values) check(std::isfinite(value), std::string(name) + ": must be a finite number");
    if (!problems.empty()) return problems;
    check(distanceMin <= distanceMax, "distanceMin: must not exceed distanceMax");
    check(fovMin <= fovMax, "fovMin: must not exceed fovMax");
    check(positionSmoothingTime >= 0.0f, "positionSmoothingTime: must be 0 or more");
    check(rotationSmoothingTime >= 0.0f, "rotationSmoothingTime: must be 0 or more");
    check(distanceSmoothingTime >= 0.0f, "distanceSmoothingTime: must be 0 or more");
    return problems;
}

void PlayerCamera::FixedUpdate() { UpdateCam(); }

}  // namespace Stackfall
