#include "framework/ComponentBase.h"

namespace OrvexGameUtils {

void ComponentBase::InitComponent() {
    if (isReady) return;
    // Set before the hook, so a component that reaches itself while initialising does not start again.
    isReady = true;
    OnInitComponent();
}

void ComponentBase::ForceInit() {
    isReady = true;
    OnInitComponent();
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
    isReady = false;
    isDestroyed = true;
    OnDisableComponent();
    OnDestroyComponent();
}

}  // namespace OrvexGameUtils
