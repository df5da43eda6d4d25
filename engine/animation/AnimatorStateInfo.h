#pragma once

#include <string_view>

namespace engine {

// What a layer is playing: the state's hashes, how far it is (whole loops in the integer part) and its clip.
struct AnimatorStateInfo {
    int fullPathHash = 0;   // "Layer.State"
    int shortNameHash = 0;  // "State"
    int tagHash = 0;        // 0 for no tag
    float normalizedTime = 0.0f;
    float length = 0.0f;           // seconds of the clip
    float speed = 1.0f;            // the state's own speed
    float speedMultiplier = 1.0f;  // from its speed parameter
    bool loop = false;

    bool IsName(std::string_view name) const;  // short name or full path
    bool IsTag(std::string_view tag) const;
};

}  // namespace engine
