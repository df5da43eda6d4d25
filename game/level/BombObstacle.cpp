/*
 * Decides what a touch does: a racer with superPowerOn() defuses the bomb, another is knocked down
 * by it. Both outcomes go through ShowSpent with their own effect and sound, and Spawn shows the
 * bomb armed again.
 */
#include "game/level/BombObstacle.h"

#include "game/racers/PlayerCharacter.h"

namespace Stackfall {

void BombObstacle::OnInitComponent() {
    PlayerObstacle::OnInitComponent();
    if (scaleTweener) scaleTweener->InitComponent();
}

void BombObstacle::Spawn() {
    if (!CanBeUsed()) return;
    PlayerObstacle::Spawn();
    ShowArmed(scaleTweener.Get(), explosionFx.Get(), defusedFx.Get());
}

bool BombObstacle::CanBeActivated(PlayerCharacter* player) {
    // The null test stands before the state is read, and it lets OnActivated use the player
    // without a test of its own.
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
    ShowSpent(scaleTweener.Get(), defusedFx.Get(), defusedSound);
}

void BombObstacle::Explode(PlayerCharacter* player) {
    ShowSpent(scaleTweener.Get(), explosionFx.Get(), explosionSound);
    if (!player) return;
    // Thrown away from the bomb: the heading towards it, turned round.
    float throwYaw = player->WorldAngleToPoint(transform()->position()) + 180.0f;
    player->KnockDownEx(throwYaw, 1.0f, nullptr);
}

}  // namespace Stackfall
