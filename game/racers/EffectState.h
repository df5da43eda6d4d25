#pragma once

#include "engine/core/Ref.h"

namespace Stackfall {

class PlayerCharacter;

// One timed effect on a racer: started, counted down once per physics step and ended, with the racer told
// at each turn through its own member hooks. Hooks are members rather than bound callbacks, so a racer
// copied from a template calls into the copy, not into the template.
class EffectState {
public:
    using Hook = void (PlayerCharacter::*)();

    engine::Ref<PlayerCharacter> player;
    bool active = false;
    float elapsed = 0.0f;
    float duration = 10.0f;
    Hook onStart = nullptr;
    Hook onFixedUpdate = nullptr;
    Hook onEnd = nullptr;

    EffectState() = default;
    EffectState(float duration, Hook onStart, Hook onFixedUpdate, Hook onEnd);
    virtual ~EffectState() = default;
    EffectState(const EffectState&) = default;
    EffectState& operator=(const EffectState&) = default;

    virtual bool CanBeActivated() const { return !active; }
    virtual bool Start();
    virtual void End();
    void FixedUpdate();
    float nt() const { return active && duration > 0.0f ? elapsed / duration : 0.0f; }

protected:
    void Call(Hook hook) const;
};

}  // namespace Stackfall
