/*
 * Fills a controller by appending default elements and returning references for the caller to
 * complete, and gathers its clips by walking the states of each layer.
 */
#include "engine/animation/AnimatorController.h"

#include <utility>

#include "engine/core/Collections.h"

namespace engine {

AnimatorControllerParameter& AnimatorController::AddParameter(std::string parameterName,
                                                              AnimatorControllerParameterType type) {
    parameters.emplace_back();
    parameters.back().name = std::move(parameterName);
    parameters.back().type = type;
    // The reference points into the vector, so it is valid only until the next AddParameter, which
    // may move the elements.
    return parameters.back();
}

AnimatorControllerLayer& AnimatorController::AddLayer(std::string layerName) {
    layers.emplace_back();
    layers.back().name = std::move(layerName);
    return layers.back();
}

std::vector<const AnimationClip*> AnimatorController::animationClips() const {
    std::vector<const AnimationClip*> clips;
    for (const AnimatorControllerLayer& layer : layers) {
        for (const AnimatorState& state : layer.states) {
            const AnimationClip* clip = state.motion.get();
            // States without a motion are skipped.
            if (clip) Collections::AddUnique(clips, clip);
        }
    }
    return clips;
}

}  // namespace engine
