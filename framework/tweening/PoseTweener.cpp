/*
 * Binds two poses to the component's own transform; each can then read the local position, angles
 * and scale and write them back.
 */
#include "framework/tweening/PoseTweener.h"

namespace OrvexGameUtils {

// Without a transform the values held before stay as they are.
void PoseTweener::Pose::Capture() {
    engine::Transform* transform = tr.Get();
    if (!transform) return;
    pos = transform->localPosition();
    euler = transform->localEulerAngles();
    scl = transform->localScale();
}

void PoseTweener::Pose::Apply() const {
    engine::Transform* transform = tr.Get();
    if (!transform) return;
    transform->SetLocalPosition(pos);
    transform->SetLocalEulerAngles(euler);
    transform->SetLocalScale(scl);
}

void PoseTweener::OnInitComponent() {
    ComponentBase::OnInitComponent();
    SetEnabled(false);
    startPose.Init(transform());
    endPose.Init(transform());
}

}  // namespace OrvexGameUtils
