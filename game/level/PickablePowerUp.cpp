/*
 * Gives a power-up token its entrance, its pick-up test and its exit. The base class asks
 * CanBePickedUp, marks the token taken and only then calls OnPickUp, so one spawn grants one
 * charge. The two tweeners looked up at set-up drive the drop-in and the lift, and either may be
 * absent.
 */
#include "game/level/PickablePowerUp.h"

#include "engine/math/Vector3.h"
#include "game/racers/PlayerCharacter.h"

namespace Stackfall {

void PickablePowerUp::OnInitComponent() {
    if (!scaleTweener) scaleTweener = GetComponentInChildren<OrvexGameUtils::ScaleTweener>(true);
    if (!posTweener) posTweener = GetComponentInChildren<OrvexGameUtils::PositionTweener>(true);
    if (scaleTweener) scaleTweener->InitComponent();
    if (posTweener) posTweener->InitComponent();
}

void PickablePowerUp::Spawn() {
    if (!CanBeUsed()) return;
    PlayerPickable::Spawn();
    if (scaleTweener) scaleTweener->TweenFromTo(0.0f, 1.0f);
    if (posTweener) posTweener->TweenFromTo(engine::Vector3(0.0f, dropDist, 0.0f), engine::Vector3::zero());
}

bool PickablePowerUp::CanBePickedUp(PlayerCharacter* player) {
    // The null test has to come before isLocalPlayer is read.
    if (!PlayerPickable::CanBePickedUp(player) || !player) return false;
    if (localPlayerOnly && !player->isLocalPlayer) return false;
    return player->CanPickupPowerUp(powerUpType);
}

void PickablePowerUp::OnPickUp(PlayerCharacter* player) {
    (void)player->PickupPowerUpItem(powerUpType);
    player->PlaySoundEffect(pickupSound, false, 1.0f);
    // Without a position tweener no callback would hide the token later, so it goes at once.
    if (!posTweener) {
        Hide();
        return;
    }
    // The callback runs on this component's tweener, which the item owns: the item is still there.
    posTweener->TweenTo(engine::Vector3(0.0f, liftDist, 0.0f), [this] { Hide(); });
}

}  // namespace Stackfall
