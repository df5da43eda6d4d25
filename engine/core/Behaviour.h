#pragma once

#include "engine/core/Component.h"

namespace engine {

class Collider;

// A component that can be enabled and hears the engine's notifications, in enable order.
class Behaviour : public Component {
public:
    Behaviour() = default;
    // A copy keeps the settings, not the original's place in the frame.
    Behaviour(const Behaviour& other) : Component(other), enabled_(other.enabled_) {}

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;

    // Notifications; all empty here.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnTriggerEnter(Collider* other) {}
    virtual void OnTriggerExit(Collider* other) {}
    virtual void OnApplicationPause(bool paused) {}
    virtual void OnApplicationQuit() {}
    virtual void OnWillRenderObject() {}

private:
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enableNotified_ = false;
    int frameSlot_ = -1;
    friend class Runtime;
};

}  // namespace engine
