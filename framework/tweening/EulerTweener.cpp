/*
 * Interpolates three angles as plain numbers between the value read in OnStart and endVal, then
 * writes them in the space chosen by worldSpace.
 */
#include "framework/tweening/EulerTweener.h"

namespace OrvexGameUtils {

void EulerTweener::OnInitComponent() {
    Tweener::OnInitComponent();
    tr = transform();
}

void EulerTweener::OnStart(const engine::Vector3& targetVal) {
    engine::Transform* target = tr.Get();
    if (!target) return;
    // The start must be read in the same space that Apply writes, so worldSpace should not change
    // during a tween.
    startVal = worldSpace ? target->eulerAngles() : target->localEulerAngles();
}

void EulerTweener::Apply(float t) {
    engine::Transform* target = tr.Get();
    if (!target) return;
    // t is not clamped: from 0 to 90, an overshoot of 1.1 gives 99.
    const engine::Vector3 angles = startVal + (endVal - startVal) * t;
    if (worldSpace) {
        target->SetEulerAngles(angles);
    } else {
        target->SetLocalEulerAngles(angles);
    }
}

}  // namespace OrvexGameUtils
