#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Cloneable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace OrvexGameUtils {

// Base of every scene component of the game: turns the engine's enable, disable and destroy notifications
// into hooks, and runs the one-time OnInitComponent exactly once, before first use, however it is reached.
// A component that was initialised hears its destroy hooks once, whether or not it was ever enabled; one
// that never was hears none.
class ComponentBase : public engine::Behaviour {
public:
    ComponentBase() = default;
    // A copy starts uninitialised, as a new component would.
    ComponentBase(const ComponentBase& other) : engine::Behaviour(other) {}

    void InitComponent();
    void ForceInit();
    bool CanBeUsed();
    bool IsInitialized() const { return isReady; }
    bool IsDestroyed() const { return isDestroyed; }

    void OnEnable() final;
    void OnDisable() final;
    void OnDestroy() final;

protected:
    virtual void OnInitComponent() {}
    virtual void OnDestroyComponent() {}
    virtual void OnEnableComponent() {}
    virtual void OnDisableComponent() {}

private:
    void MarkReady();

    bool isReady = false;
    bool isDestroyed = false;
};

}  // namespace OrvexGameUtils
