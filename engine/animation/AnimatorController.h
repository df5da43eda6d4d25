#pragma once

#include <string>
#include <vector>

#include "engine/animation/AnimatorControllerLayer.h"
#include "engine/animation/AnimatorControllerParameter.h"
#include "engine/animation/RuntimeAnimatorController.h"

namespace engine {

// A controller asset: parameters and layers of states. Animators bind it when it is set, so changes made
// afterwards reach them only through SetRuntimeAnimatorController.
class AnimatorController : public RuntimeAnimatorController {
public:
    explicit AnimatorController(std::string controllerName = {}) { name = std::move(controllerName); }

    std::vector<AnimatorControllerParameter> parameters;
    std::vector<AnimatorControllerLayer> layers;

    AnimatorControllerParameter& AddParameter(std::string parameterName,
                                              AnimatorControllerParameterType type);
    AnimatorControllerLayer& AddLayer(std::string layerName);
    // The distinct clips the states play, in layer and state order.
    std::vector<const AnimationClip*> animationClips() const;

    const AnimatorController* animatorController() const override { return this; }
};

}  // namespace engine
