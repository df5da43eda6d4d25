#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/animation/AnimatorCondition.h"

namespace engine {

// A way out of a state (or out of any state): taken when all its conditions hold and, with an exit time,
// once the source state's normalized time passes it (each loop, for looping states and exit times below 1).
struct AnimatorStateTransition {
    int destinationState = -1;  // index among the layer's states
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1.0f;
    float duration = 0.0f;            // seconds of cross-fade; the source stays current until it ends
    float offset = 0.0f;              // normalized time at which the destination starts
    bool canTransitionToSelf = true;  // any-state transitions only

    AnimatorStateTransition& AddCondition(AnimatorConditionMode mode, float threshold,
                                          std::string parameter) {
        conditions.push_back({mode, std::move(parameter), threshold});
        return *this;
    }
};

}  // namespace engine
