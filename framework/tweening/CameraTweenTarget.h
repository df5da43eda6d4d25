#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/render/Camera.h"

namespace OrvexGameUtils {

// A camera pose to tween to: world position and rotation and the vertical field of view.
struct CameraTweenTarget {
    engine::Ref<engine::Camera> cam;
    engine::Vector3 pos = engine::Vector3::zero();
    engine::Quaternion rot = engine::Quaternion::identity();
    float fov = 50.0f;

    CameraTweenTarget() = default;
    // The camera's current pose; the defaults above without a camera.
    explicit CameraTweenTarget(engine::Camera* camera);
    CameraTweenTarget(const engine::Vector3& position, const engine::Quaternion& rotation, float fieldOfView)
        : pos(position), rot(rotation), fov(fieldOfView) {}
};

}  // namespace OrvexGameUtils
