#include "game/level/BombObstacle.h"

#include "game/racers/PlayerCharacter.h"

namespace Stackfall {
namespace {

void Show(const engine::Ref<engine::GameObject>& fx, bool on) {
    if (fx) fx->SetActive(on);
}

}  // namespace

void BombObstacle::OnInitComponent() {
    PlayerObstacle::OnInitComponent();
    if (scaleTweener) scaleTweener->InitComponent();
}

void BombObstacle::Spawn() {
    if (!CanBeUsed()) return;
    PlayerObstacle::Spawn();
    if (scaleTweener) scaleTweener->TweenFromTo(0.0f, 1.0f, GROW_TIME);
    Show(explosionFx, false);
    Show(defusedFx, false);
}

bool BombObstacle::CanBeActivated(PlayerCharacter* player) {
    return PlayerObstacle::CanBeActivated(player) && player &&
           player->state == PlayerCharacter::CharaState::Running;
}

void BombObstacle::OnActivated(PlayerCharacter* player) {
    if (player->superPowerOn()) {
        DefuseBomb();
    } else {
        Explode(player);
    }
}

void BombObstacle::DefuseBomb() {
    Show(defusedFx, true);
    if (scaleTweener) scaleTweener->TweenFromTo(1.0f, 0.0f, GROW_TIME);
    PlaySound(defusedSound);
}

void BombObstacle::Explode(PlayerCharacter* player) {
    Show(explosionFx, true);
    if (scaleTweener) scaleTweener->TweenFromTo(1.0f, 0.0f, GROW_TIME);
    PlaySound(explosionSound);
    if (!player) return;
    // Thrown away from the bomb: the heading towards it, turned round.
    float throwYaw = player->WorldAngleToPoint(transform()->position()) + 180.0f;
    player->KnockDownEx(throwYaw, 1.0f, nullptr);
}

}  // namespace Stackfall
