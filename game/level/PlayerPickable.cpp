/*
 * Takes a pickable from Spawn, which shows it and clears pickedUp, through a racer's trigger entry
 * and PickUp to the OnPickUp hook.
 */
#include "game/level/PlayerPickable.h"

#include "engine/core/GameObject.h"

namespace Stackfall {

void PlayerPickable::Spawn() {
    InitComponent();
    gameObject()->SetActive(true);
    pickedUp = false;
    if (triggerCollider) triggerCollider->SetEnabled(true);
}

bool PlayerPickable::CanBePickedUp(PlayerCharacter* player) { return !pickedUp; }

void PlayerPickable::PickUp(PlayerCharacter* player) {
    if (!CanBePickedUp(player)) return;
    // Set before the hook, so a repeated entry is refused.
    pickedUp = true;
    OnPickUp(player);
}

void PlayerPickable::Hide() { gameObject()->SetActive(false); }

void PlayerPickable::OnPlayerTriggerEntry(PlayerCharacter* player) {
    if (player) PickUp(player);
}

}  // namespace Stackfall
