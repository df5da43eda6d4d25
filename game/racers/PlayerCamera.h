#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Cloneable.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/Camera.h"
#include "framework/ComponentBase.h"
#include "framework/tweening/CameraTweener.h"

namespace Stackfall {

class PlayerCharacter;

// The gameplay camera. During a match it follows the local racer from a fixed angle and backs off and
// widens its view as the racer's stack grows, so a tall stack stays in the picture; at the end it glides to
// the podium camera's pose and leaves the tween alone. The smoothing is a per-step exponential approach
// rather than a tween, so a moving target never makes it restart.
class PlayerCamera : public engine::Cloneable<PlayerCamera, OrvexGameUtils::ComponentBase> {
public:
    enum class CamMode : int32_t { Gameplay = 0, Podium = 1 };

    CamMode mode = CamMode::Gameplay;
    engine::Ref<PlayerCharacter> targetPlayer;
    engine::Ref<engine::Camera> podiumCamTarget;
    engine::Ref<OrvexGameUtils::CameraTweener> camTweener;
    float fovMin = 60.0f;
    float fovMax = 80.0f;
    float distanceMin = 7.0f;
    float distanceMax = 100.0f;
    float minBrickStackHeight = 2.0f;
    float maxBrickStackHeight = 10.0f;
    // Pitch (x) and yaw (y), degrees. A positive pitch looks down, and a new camera does: one looking up
    // from below the racer would show nothing of the course.
    engine::Vector2 angleOffset{45.0f, 0.0f};
    float positionSmoothingTime = 0.05f;
    float rotationSmoothingTime = 0.2f;
    float distanceSmoothingTime = 0.2f;
    engine::Ref<engine::Camera> cam;
    engine::Vector3 curTargetPos;
    engine::Vector3 curOffsetPos;
    engine::Quaternion curRot = engine::Quaternion::identity();
    float curDist = 0.0f;

    void ResetState();
    void EnterGameplayMode();
    void EnterPodiumMode(engine::Camera* podiumCamTemplate, float duration);
    void BlendToGameplayTarget(bool snap);
    void UpdateCam();
    void SnapToTarget();

    // Problems of authored settings, one "field: what" each; empty when they are sound.
    std::vector<std::string> ValidateSettings() const;

    void FixedUpdate() override;

protected:
    void OnInitComponent() override;
    void OnEnableComponent() override;
};

}  // namespace Stackfall
