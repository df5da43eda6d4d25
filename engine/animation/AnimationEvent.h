#pragma once

#include <string>

namespace engine {

// A call placed in an animation clip: when the clip's playback passes normalizedTime, the method named
// functionName runs on the components of the animator's object that receive it.
struct AnimationEvent {
    float normalizedTime = 0.0f;  // 0 .. 1 of the clip
    std::string functionName;
    float floatParameter = 0.0f;
    int intParameter = 0;
    std::string stringParameter;
};

}  // namespace engine
