/*
 * Inserts each event by binary search on its time, which leaves the list sorted after every call,
 * so playback can walk it front to back without sorting it again.
 */
#include "engine/animation/AnimationClip.h"

#include <algorithm>
#include <utility>

namespace engine {

void AnimationClip::AddEvent(AnimationEvent event) {
    auto at = std::upper_bound(events_.begin(), events_.end(), event.normalizedTime,
                               [](float t, const AnimationEvent& e) { return t < e.normalizedTime; });
    events_.insert(at, std::move(event));
}

void AnimationClip::AddEvent(float normalizedTime, std::string functionName) {
    AnimationEvent event;
    event.normalizedTime = normalizedTime;
    event.functionName = std::move(functionName);
    AddEvent(std::move(event));
}

}  // namespace engine
