/*
 * Describes a layer as plain data in which a state is known by its index: AddState appends a state
 * and hands out the index that transitions and defaultState then refer to.
 */
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimatorState.h"

namespace engine {

// One state machine of a controller; layers run side by side.
struct AnimatorControllerLayer {
    std::string name;
    std::vector<AnimatorState> states;
    std::vector<AnimatorStateTransition> anyStateTransitions;
    int defaultState = 0;

    // The new state's index.
    int AddState(std::string stateName, std::shared_ptr<const AnimationClip> motion, std::string tag = {}) {
        states.emplace_back();
        states.back().name = std::move(stateName);
        states.back().motion = std::move(motion);
        states.back().tag = std::move(tag);
        return static_cast<int>(states.size()) - 1;
    }
    // Where names repeat, the earliest state wins; -1 means there is none.
    int FindState(std::string_view stateName) const {
        for (size_t i = 0; i < states.size(); ++i) {
            if (states[i].name == stateName) return static_cast<int>(i);
        }
        return -1;
    }
    // The reference points into the vector, so finish setting the transition up before adding
    // another, which may move it. The destination is stored unchecked.
    AnimatorStateTransition& AddAnyStateTransition(int destination) {
        anyStateTransitions.emplace_back();
        anyStateTransitions.back().destinationState = destination;
        return anyStateTransitions.back();
    }
};

}  // namespace engine
