#include "framework/ComponentBase.h"

namespace OrvexGameUtils {

void ComponentBase::InitComponent() {
    if (isReady) return;
    MarkReady();
    OnInitComponent();
}

void ComponentBase::ForceInit() {
    MarkReady();
    OnInitComponent();
}

void ComponentBase::MarkReady() {
    // Set before the hook, so a component that reaches itself while initialising does not start again.
    isReady = true;
    // Set up on demand it may never wake, yet what it set up must still be undone when it goes.
    RequestDestroyNotification();
}

bool ComponentBase::CanBeUsed() {
    if (isDestroyed) return false;
    InitComponent();
    return true;
}

void ComponentBase::OnEnable() {
    InitComponent();
    OnEnableComponent();
}

void ComponentBase::OnDisable() {
    OnDisableComponent();
}

void ComponentBase::OnDestroy() {
    if (isDestroyed) return;
    const bool wasReady = isReady;
    isReady = false;
    isDestroyed = true;
    // Nothing was set up, so there is nothing to undo.
    if (!wasReady) return;
    OnDisableComponent();
    OnDestroyComponent();
}

}  // namespace OrvexGameUtils
