/*
 * Blends linearly between the position read when a tween starts and endVal, both taken in the
 * space that worldSpace selects.
 */
#include "framework/tweening/PositionTweener.h"

namespace OrvexGameUtils {

void PositionTweener::OnInitComponent() {
    Tweener::OnInitComponent();
    tr = transform();
}

void PositionTweener::OnStart(const engine::Vector3& targetVal) {
    engine::Transform* target = tr.Get();
    if (!target) return;
    startVal = worldSpace ? target->position() : target->localPosition();
}

void PositionTweener::Apply(float t) {
    engine::Transform* target = tr.Get();
    if (!target) return;
    // t is not clamped: going from 0 to 10, t = 1.1 gives 11.
    const engine::Vector3 p = startVal + (endVal - startVal) * t;
    if (worldSpace) {
        target->SetPosition(p);
    } else {
        target->SetLocalPosition(p);
    }
}

}  // namespace OrvexGameUtils
