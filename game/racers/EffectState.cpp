/*
 * Runs the clock of one effect and calls the racer's hooks at the start, at each step within the
 * duration and at the end.
 */
#include "game/racers/EffectState.h"

#include "engine/core/Time.h"
#include "game/racers/PlayerCharacter.h"

namespace Stackfall {

EffectState::EffectState(float effectDuration, Hook startHook, Hook fixedUpdateHook, Hook endHook)
    : duration(effectDuration), onStart(startHook), onFixedUpdate(fixedUpdateHook), onEnd(endHook) {}

bool EffectState::Start() {
    if (!CanBeActivated()) return false;
    elapsed = 0.0f;
    active = true;
    Call(onStart);
    return true;
}

void EffectState::End() {
    if (!active) return;
    // Cleared before the hook runs, so a hook that calls End again finds nothing to end.
    active = false;
    Call(onEnd);
}

void EffectState::FixedUpdate() {
    if (!active) return;
    elapsed += engine::Time::deltaTime();
    if (elapsed > duration) {
        End();
    } else {
        Call(onFixedUpdate);
    }
}

void EffectState::Call(Hook hook) const {
    PlayerCharacter* owner = player.Get();
    if (owner && hook) (owner->*hook)();
}

}  // namespace Stackfall
