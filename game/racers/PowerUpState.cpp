/*
 * Adds stock to a timed effect: a successful start uses up one item, and both start and end are
 * announced to the racer's listeners and its level. Stock is what was picked up in the level plus
 * what the profile holds.
 */
#include "game/racers/PowerUpState.h"

#include "game/data/User.h"
#include "game/level/Level.h"
#include "game/racers/PlayerCharacter.h"

namespace Stackfall {

PowerUpState::PowerUpState(PowerUpType powerUpType, float effectDuration, Hook startHook, Hook fixedUpdateHook,
                           Hook endHook)
    : EffectState(effectDuration, startHook, fixedUpdateHook, endHook), type(powerUpType) {}

int PowerUpState::userStock() const { return user ? user->GetPowerUpQuantity(type) : 0; }

int PowerUpState::quantity() const { return pickedUpQuantity + userStock(); }

bool PowerUpState::CanBeActivated() const { return !active && (pickedUpQuantity > 0 || userStock() > 0); }

bool PowerUpState::Start() {
    if (!EffectState::Start()) return false;
    PayForStart();
    TellOwner(true);
    return true;
}

void PowerUpState::End() {
    // Ending an idle power-up must not announce an end.
    if (!active) return;
    EffectState::End();
    TellOwner(false);
}

void PowerUpState::OnLevelReset(User* newUser) {
    user = newUser;
    pickedUpQuantity = 0;
}

// Picked-up items go first: with 2 picked up and 3 in the profile, two starts pass before the
// profile's own stock is touched.
void PowerUpState::PayForStart() {
    if (pickedUpQuantity > 0) {
        --pickedUpQuantity;
        if (user) user->OnUsedPickedUpPowerUp(type);
    } else if (user) {
        // One call per start: the profile counts a use on every call.
        (void)user->UsePowerUp(type);
    }
}

void PowerUpState::TellOwner(bool started) const {
    PlayerCharacter* owner = player.Get();
    if (!owner) return;
    owner->onPowerUpsChanged.Raise();
    if (Level* lvl = owner->level.Get()) lvl->OnPlayerPowerUpStateChange(owner, type, started);
}

}  // namespace Stackfall
