#pragma once

#include <cstdint>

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
    // OnDestroy goes to behaviours that woke. One that set itself up before that (on demand, on an inactive
    // object) asks for it here, so it can undo what it set up.
    void RequestDestroyNotification() { destroyNotificationRequested_ = true; }

    // Notifications; all empty here. The empty frame calls note that they were not overridden, so the frame
    // loop stops calling them: a subclass's own override must not call these.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void FixedUpdate() { emptyPhases_ |= FIXED_UPDATE_PHASE; }
    virtual void Update() { emptyPhases_ |= UPDATE_PHASE; }
    virtual void LateUpdate() { emptyPhases_ |= LATE_UPDATE_PHASE; }
    virtual void OnTriggerEnter(Collider* other) {}
    virtual void OnTriggerExit(Collider* other) {}
    virtual void OnApplicationPause(bool paused) {}
    virtual void OnApplicationQuit() {}
    virtual void OnWillRenderObject() {}

private:
    static constexpr uint8_t FIXED_UPDATE_PHASE = 1;
    static constexpr uint8_t UPDATE_PHASE = 2;
    static constexpr uint8_t LATE_UPDATE_PHASE = 4;

    bool HearsDestroy() const { return awoken_ || destroyNotificationRequested_; }

    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enableNotified_ = false;
    bool destroyNotificationRequested_ = false;
    int frameSlot_ = -1;
    uint8_t emptyPhases_ = 0;  // frame calls found not overridden
    friend class Runtime;
};

}  // namespace engine
