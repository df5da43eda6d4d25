#include "game/level/SlowDownObstacle.h"

#include "game/racers/PlayerCharacter.h"

namespace Stackfall {
namespace {

void Show(const engine::Ref<engine::GameObject>& fx, bool on) {
    if (fx) fx->SetActive(on);
}

}  // namespace

void SlowDownObstacle::OnInitComponent() {
    PlayerObstacle::OnInitComponent();
    if (scaleTweener) scaleTweener->InitComponent();
}

void SlowDownObstacle::Spawn() {
    if (!CanBeUsed()) return;
    PlayerObstacle::Spawn();
    if (scaleTweener) scaleTweener->TweenFromTo(0.0f, 1.0f, GROW_TIME);
    Show(activationFx, false);
    Show(defusedFx, false);
}

bool SlowDownObstacle::CanBeActivated(PlayerCharacter* player) {
    return !pickedUp && player && player->state == PlayerCharacter::CharaState::Running;
}

void SlowDownObstacle::OnActivated(PlayerCharacter* player) {
    if (player->superPowerOn()) {
        Defuse();
    } else {
        SlowDownPlayer(player);
    }
}

void SlowDownObstacle::Defuse() {
    Show(defusedFx, true);
    if (scaleTweener) scaleTweener->TweenFromTo(1.0f, 0.0f, GROW_TIME);
    PlaySound(defusedSound);
}

void SlowDownObstacle::SlowDownPlayer(PlayerCharacter* player) {
    Show(activationFx, true);
    if (scaleTweener) scaleTweener->TweenFromTo(1.0f, 0.0f, GROW_TIME);
    PlaySound(activateionSound);
    // A racer already slowed keeps its running slow-down; it is not lengthened.
    if (player) (void)player->slowdownState.Start();
}

}  // namespace Stackfall
