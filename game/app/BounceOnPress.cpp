/*
 * Makes sure a scale tweener exists at initialisation, then answers each press and release with a
 * fixed tween between full size and pressedScale.
 */
#include "game/app/BounceOnPress.h"

namespace Stackfall::UI {

using OrvexGameUtils::ScaleTweener;

void BounceOnPress::OnInitComponent() {
    ComponentBase::OnInitComponent();
    if (!scaleTweener) scaleTweener = GetComponentInChildren<ScaleTweener>(true);
    if (!scaleTweener) {
        ScaleTweener* added = gameObject()->AddComponent<ScaleTweener>();
        // Only a tweener added here is made bouncy; one that was assigned or found keeps its own
        // mode.
        added->mode = OrvexGameUtils::Tweening::TweeningMode::Bouncy;
        scaleTweener = added;
    }
    ScaleTweener* tweener = scaleTweener.Get();
    if (!tweener) {
        SetEnabled(false);
        return;
    }
    tweener->InitComponent();
    tweener->fixedUpdate = false;
    tweener->useUnscaledDeltaTime = true;
}

void BounceOnPress::OnPointerDown(engine::PointerEventData&) {
    if (ScaleTweener* tweener = scaleTweener.Get())
        tweener->TweenFromTo(1.0f, pressedScale, bounceInDuration);
}

void BounceOnPress::OnPointerUp(engine::PointerEventData&) {
    // Starts from pressedScale rather than the current scale, even when the release comes before
    // the shrink has finished.
    if (ScaleTweener* tweener = scaleTweener.Get())
        tweener->TweenFromTo(pressedScale, 1.0f, bounceOutDuration);
}

}  // namespace Stackfall::UI
