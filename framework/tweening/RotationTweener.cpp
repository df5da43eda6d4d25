/*
 * Blends by spherical interpolation from the rotation read when a tween starts to endVal.
 */
#include "framework/tweening/RotationTweener.h"

namespace OrvexGameUtils {

void RotationTweener::OnInitComponent() {
    Tweener::OnInitComponent();
    tr = transform();
}

void RotationTweener::OnStart(const engine::Quaternion& targetVal) {
    engine::Transform* target = tr.Get();
    if (!target) return;
    // Must be the same space that Apply writes, so worldSpace has to stay unchanged while a tween
    // runs.
    startVal = worldSpace ? target->rotation() : target->localRotation();
}

void RotationTweener::Apply(float t) {
    engine::Transform* target = tr.Get();
    if (!target) return;
    const engine::Quaternion q = engine::Quaternion::Slerp(startVal, endVal, t);
    if (worldSpace) {
        target->SetRotation(q);
    } else {
        target->SetLocalRotation(q);
    }
}

}  // namespace OrvexGameUtils
