/*
 * Reads the group's alpha when a tween starts and blends from there to the alpha of endVal, so a
 * new tween continues from what is on screen.
 */
#include "framework/tweening/CanvasGroupTweener.h"

#include "engine/math/Mathf.h"

namespace OrvexGameUtils {

void CanvasGroupTweener::OnInitComponent() {
    ColorTweener::OnInitComponent();
    if (!canvasGroup) canvasGroup = GetComponentInChildren<engine::CanvasGroup>(true);
}

void CanvasGroupTweener::OnStart(const engine::Color& targetVal) {
    if (engine::CanvasGroup* group = canvasGroup.Get()) startAlpha = group->alpha();
}

void CanvasGroupTweener::Apply(float t) {
    engine::CanvasGroup* group = canvasGroup.Get();
    if (!group) return;
    // From alpha 1 to 0, t = 0.25 gives 0.75.
    group->SetAlpha(startAlpha + (endVal.a - startAlpha) * engine::Mathf::Clamp01(t));
}

}  // namespace OrvexGameUtils
