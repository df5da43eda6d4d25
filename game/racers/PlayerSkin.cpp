/*
 * Gathers the skin's parts once at set-up and passes colours on to the tweener; without a tweener,
 * setting a colour does nothing.
 */
#include "game/racers/PlayerSkin.h"

namespace Stackfall {

void PlayerSkin::OnInitComponent() {
    ComponentBase::OnInitComponent();
    colorTweener = GetComponent<OrvexGameUtils::MaterialColorTweener>();
    if (colorTweener) colorTweener->InitComponent();
    animator = GetComponentInChildren<engine::Animator>(true);
    if (animOverrides && animator) animator->SetRuntimeAnimatorController(animOverrides);
    // A receiver assigned beforehand is kept, unlike the tweener and animator, which are looked up
    // regardless.
    if (!animEventReciever) animEventReciever = GetComponent<CharaAnimEventReciever>();
}

void PlayerSkin::SetColor(const engine::Color& c) {
    if (colorTweener) colorTweener->ResetTo(c);
}

}  // namespace Stackfall
