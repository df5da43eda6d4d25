/*
 * Restarts a given audio source with one clip drawn from a list.
 */
#include "framework/tweening/SoundUtils.h"

#include "engine/core/Random.h"

namespace OrvexGameUtils {

engine::AudioSource* SoundUtils::PlayRandomSound(
    const std::vector<std::shared_ptr<const engine::AudioClip>>& clips, engine::AudioSource* source,
    float vol) {
    if (clips.empty() || !source) return nullptr;
    // The index stays within the list only because Range leaves out its upper bound.
    const auto& clip = clips[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(clips.size())))];
    // A null entry ends the call without another draw, before the source is touched, so whatever
    // it was playing goes on.
    if (!clip) return nullptr;
    if (source->isPlaying()) source->Stop();
    source->clip = clip;
    if (vol != KEEP_VOLUME) source->SetVolume(vol);
    source->loop = false;
    source->Play();
    return source;
}

}  // namespace OrvexGameUtils
