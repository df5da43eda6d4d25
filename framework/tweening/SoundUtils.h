#pragma once

#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"

namespace OrvexGameUtils {

class SoundUtils {
public:
    static constexpr float KEEP_VOLUME = -1.0f;

    // Plays one clip picked at random (from the engine's generator) on source, once, at vol (KEEP_VOLUME
    // keeps the source's volume). Returns the source, or null when there is nothing to play.
    static engine::AudioSource* PlayRandomSound(
        const std::vector<std::shared_ptr<const engine::AudioClip>>& clips, engine::AudioSource* source,
        float vol);
};

}  // namespace OrvexGameUtils
