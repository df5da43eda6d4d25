#pragma once

namespace engine {

class Scene;

// An engine module that takes part in the frame (physics, navigation, input, UI, audio, rendering).
// Systems are called in the order they were added.
class RuntimeSystem {
public:
    virtual ~RuntimeSystem() = default;
    virtual void OnFixedStep(float dt) {}  // after FixedUpdate: the physics step, then triggers
    virtual void OnInput() {}
    virtual void OnUiEvents() {}
    virtual void OnPostUpdate() {}  // after Update, before LateUpdate: animators, audio
    virtual void OnRender() {}
    virtual void OnEndFrame() {}
    virtual void OnSceneBuilt(Scene& scene) {}   // a scene's objects exist but are not enabled yet
    virtual void OnSceneLoaded(Scene& scene) {}  // ... and now they are
    virtual void OnSceneUnloading(Scene& scene) {}
};

}  // namespace engine
