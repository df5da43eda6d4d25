#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimatorStateTransition.h"

namespace engine {

struct AnimatorState {
    std::string name;
    std::string tag;
    std::shared_ptr<const AnimationClip> motion;  // none: a one-second state that does not loop
    float speed = 1.0f;
    std::string speedParameter;  // a float parameter that multiplies speed; empty for none
    std::vector<AnimatorStateTransition> transitions;

    AnimatorStateTransition& AddTransition(int destination) {
        transitions.emplace_back();
        transitions.back().destinationState = destination;
        return transitions.back();
    }
};

}  // namespace engine
