#pragma once

#include <string>

namespace engine {

class AnimationClip;
class AnimatorController;

// What an animator plays: a controller, or a controller seen through replaced clips.
class RuntimeAnimatorController {
public:
    virtual ~RuntimeAnimatorController() = default;

    std::string name;

    // The state machine.
    virtual const AnimatorController* animatorController() const = 0;
    // The clip that plays where the controller names `original`.
    virtual const AnimationClip* ResolveClip(const AnimationClip* original) const { return original; }
};

}  // namespace engine
