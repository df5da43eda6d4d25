/*
 * Adds the puddle's own shows to the base obstacle's arming, and lets a running racer either dry
 * it up or be slowed by it.
 */
#include "game/level/SlowDownObstacle.h"

#include "game/racers/PlayerCharacter.h"

namespace Stackfall {

void SlowDownObstacle::OnInitComponent() {
    PlayerObstacle::OnInitComponent();
    if (scaleTweener) scaleTweener->InitComponent();
}

void SlowDownObstacle::Spawn() {
    if (!CanBeUsed()) return;
    PlayerObstacle::Spawn();
    ShowArmed(scaleTweener.Get(), activationFx.Get(), defusedFx.Get());
}

bool SlowDownObstacle::CanBeActivated(PlayerCharacter* player) {
    // A racer in a state other than Running is refused, and pickedUp keeps a spent puddle from
    // going off again.
    return !pickedUp && player && player->state == PlayerCharacter::CharaState::Running;
}

void SlowDownObstacle::OnActivated(PlayerCharacter* player) {
    // Both branches spend the puddle; only the effect, the sound and the slow-down differ.
    if (player->superPowerOn()) {
        Defuse();
    } else {
        SlowDownPlayer(player);
    }
}

void SlowDownObstacle::Defuse() {
    ShowSpent(scaleTweener.Get(), defusedFx.Get(), defusedSound);
}

void SlowDownObstacle::SlowDownPlayer(PlayerCharacter* player) {
    ShowSpent(scaleTweener.Get(), activationFx.Get(), activateionSound);
    // A racer already slowed keeps its running slow-down; it is not lengthened.
    if (player) (void)player->slowdownState.Start();
}

}  // namespace Stackfall
