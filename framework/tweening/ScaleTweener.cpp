/*
 * Blends the local scale linearly and keeps each axis off zero as it is written. The single-number
 * overloads only widen their arguments to equal x, y and z and leave timing, delay and callback to
 * the inherited tween methods.
 */
#include "framework/tweening/ScaleTweener.h"

#include <utility>

#include "engine/math/Mathf.h"

namespace OrvexGameUtils {

using engine::Vector3;

void ScaleTweener::OnInitComponent() {
    Tweener::OnInitComponent();
    tr = transform();
}

void ScaleTweener::TweenTo(float s, float newDuration, Callback endCallback) {
    // The Vector3 argument selects the inherited overload, so this does not call itself.
    TweenTo(Vector3(s, s, s), newDuration, std::move(endCallback), 0.0f);
}

void ScaleTweener::TweenTo(float s, Callback endCallback) {
    TweenTo(Vector3(s, s, s), std::move(endCallback), 0.0f);
}

void ScaleTweener::TweenFromTo(float fromVal, float toVal, float newDuration, Callback endCallback,
                               float startDelay) {
    TweenFromTo(Vector3(fromVal, fromVal, fromVal), Vector3(toVal, toVal, toVal), newDuration,
                std::move(endCallback), startDelay);
}

void ScaleTweener::TweenFromTo(float fromVal, float toVal, Callback endCallback, float startDelay) {
    TweenFromTo(Vector3(fromVal, fromVal, fromVal), Vector3(toVal, toVal, toVal), std::move(endCallback),
                startDelay);
}

void ScaleTweener::OnStart(const Vector3& targetVal) {
    engine::Transform* target = tr.Get();
    if (target) startVal = target->localScale();
}

// Exactly 0 counts as positive: 0 gives 0.00001, -0.000004 gives -0.00001, and 0.5 passes
// unchanged.
float ScaleTweener::KeepAwayFromZero(float s) {
    if (engine::Mathf::Abs(s) <= MIN_SCALE) return s < 0.0f ? -MIN_SCALE : MIN_SCALE;
    return s;
}

void ScaleTweener::Apply(float t) {
    engine::Transform* target = tr.Get();
    if (!target) return;
    const Vector3 s = startVal + (endVal - startVal) * t;
    // Each axis is held separately, so a tween to 0 ends at MIN_SCALE, and one from 1 to -1 writes
    // MIN_SCALE at its midpoint.
    target->SetLocalScale({KeepAwayFromZero(s.x), KeepAwayFromZero(s.y), KeepAwayFromZero(s.z)});
}

}  // namespace OrvexGameUtils
