#include "framework/DelayedAction.h"

#include <utility>

#include "engine/core/Time.h"

namespace OrvexGameUtils {

void DelayedAction::OnInitComponent() {
    ComponentBase::OnInitComponent();
    SetEnabled(false);
}

void DelayedAction::OnDisableComponent() {
    Cancel();
}

void DelayedAction::StartDelay(float delay, Action endAction, Action cancelAction) {
    duration = delay;
    elapsed = 0.0f;
    nt = 0.0f;
    // Initialised first: a first enable would otherwise run the initialisation, which stops the delay.
    InitComponent();
    SetEnabled(true);
    onEnd = std::move(endAction);
    onCancel = std::move(cancelAction);
}

void DelayedAction::Finish(Action DelayedAction::*which) {
    Action taken = std::move(this->*which);
    onEnd = nullptr;
    onCancel = nullptr;
    SetEnabled(false);
    if (taken) taken();
}

void DelayedAction::End() {
    Finish(&DelayedAction::onEnd);
}

void DelayedAction::Cancel() {
    Finish(&DelayedAction::onCancel);
}

void DelayedAction::Clear() {
    onEnd = nullptr;
    onCancel = nullptr;
    SetEnabled(false);
}

void DelayedAction::UpdateAnimation(float dt) {
    elapsed += dt;
    // A zero delay ends at its first step even when that step has no time in it (game time paused).
    if (elapsed > duration || duration <= 0.0f) {
        nt = 1.0f;
        elapsed = duration;
        End();
    } else {
        nt = elapsed / duration;
    }
}

void DelayedAction::FixedUpdate() {
    if (fixedUpdate) UpdateAnimation(engine::Time::deltaTime());
}

void DelayedAction::Update() {
    if (fixedUpdate) return;
    UpdateAnimation(useUnscaledDeltaTime ? engine::Time::unscaledDeltaTime() : engine::Time::deltaTime());
}

}  // namespace OrvexGameUtils
