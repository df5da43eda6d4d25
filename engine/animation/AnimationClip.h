#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/animation/AnimationEvent.h"

namespace engine {

// What a state plays, as far as the game sees it: a length, whether it loops, and its events.
class AnimationClip {
public:
    AnimationClip() = default;
    AnimationClip(std::string name, float length, bool loop)
        : name(std::move(name)), length(length), loop(loop) {}

    std::string name;
    float length = 1.0f;  // seconds at speed 1
    bool loop = false;

    // Events stay in time order (equal times in the order they were added).
    void AddEvent(AnimationEvent event);
    void AddEvent(float normalizedTime, std::string functionName);
    const std::vector<AnimationEvent>& events() const { return events_; }

private:
    std::vector<AnimationEvent> events_;
};

}  // namespace engine
