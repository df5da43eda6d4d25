/*
 * Blends the camera from the pose captured in OnStart to endVal, with one factor for position,
 * rotation and field of view so that they arrive together.
 */
#include "framework/tweening/CameraTweener.h"

#include "engine/math/Mathf.h"

namespace OrvexGameUtils {

void CameraTweener::OnInitComponent() {
    Tweener::OnInitComponent();
    cam = GetComponent<engine::Camera>();
    tr = transform();
}

void CameraTweener::OnStart(const CameraTweenTarget& targetVal) {
    if (engine::Camera* camera = cam.Get()) startVal = CameraTweenTarget(camera);
}

void CameraTweener::Apply(float t) {
    engine::Camera* camera = cam.Get();
    engine::Transform* transform = tr.Get();
    if (!camera || !transform) return;
    // Clamped, so an easing that overshoots 1 cannot carry the camera past its target.
    const float k = engine::Mathf::Clamp01(t);
    // From 60 to 40 at k = 0.25 this gives 55.
    camera->fieldOfView = startVal.fov + (endVal.fov - startVal.fov) * k;
    transform->SetPositionAndRotation(startVal.pos + (endVal.pos - startVal.pos) * k,
                                      engine::Quaternion::Slerp(startVal.rot, endVal.rot, k));
}

}  // namespace OrvexGameUtils
