#pragma once

#include <functional>

#include "engine/core/Cloneable.h"
#include "framework/ComponentBase.h"

namespace OrvexGameUtils {

// Calls an action after a delay, or reports that the delay was cancelled. It runs only while enabled;
// initialisation disables it, and the engine disabling it (its object deactivated) cancels the delay.
class DelayedAction : public engine::Cloneable<DelayedAction, ComponentBase> {
public:
    using Action = std::function<void()>;

    float duration = 1.0f;
    // Advance in physics steps instead of frames.
    bool fixedUpdate = true;
    // Frame mode only: real time instead of game time.
    bool useUnscaledDeltaTime = false;
    float elapsed = 0.0f;
    // Progress, elapsed / duration; 1 once finished.
    float nt = 0.0f;
    Action onEnd;
    Action onCancel;

    // Replaces any earlier actions without calling them.
    void StartDelay(float delay, Action endAction, Action cancelAction);
    // Each of these clears both actions and stops before calling the one it names, so the action may
    // start a new delay.
    void End();
    void Cancel();
    void Clear();

    virtual void UpdateAnimation(float dt);

    void FixedUpdate() override;
    void Update() override;

protected:
    void OnInitComponent() override;
    void OnDisableComponent() override;

private:
    void Finish(Action DelayedAction::*which);
};

}  // namespace OrvexGameUtils
