#pragma once

#include <memory>

#include "engine/audio/AudioClip.h"

namespace Stackfall {

// The interface sounds and the menu music, made from tones (no sound files needed). Each clip is built
// once and shared.
class MenuSounds {
public:
    static std::shared_ptr<const engine::AudioClip> Confirm();
    static std::shared_ptr<const engine::AudioClip> Cancel();
    static std::shared_ptr<const engine::AudioClip> Blocked();
    static std::shared_ptr<const engine::AudioClip> MessageBoxOpen();
    // A light looping tune of a few bars.
    static std::shared_ptr<const engine::AudioClip> MenuMusic();
};

}  // namespace Stackfall
