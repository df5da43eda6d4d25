#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/core/ObjectId.h"

namespace engine {

class AudioClip;
class AudioSource;
class AudioSystem;

// Mixes the playing audio sources of a runtime into mono samples for an output device: volume, pitch
// (resampled linearly), looping, mute and the listener's pause and volume. Each source's playback position
// belongs to the source (it advances headless too); the mixer keeps its own read position per source, a
// little ahead of it, and jumps to the source's when the two part (a restart, a seek). Sound is not placed
// in space.
class AudioMixer {
public:
    explicit AudioMixer(int outputRate) : outputRate_(outputRate) {}

    int outputRate() const { return outputRate_; }
    // Fills out with the next out.size() samples; dt is the real time the sources advanced by since the last
    // call. Allocates nothing once every playing source has been seen.
    void Mix(AudioSystem& audio, float dt, std::vector<float>& out);
    size_t voiceCount() const { return voices_.size(); }

private:
    struct Voice {
        ObjectId source;
        std::shared_ptr<const AudioClip> clip;
        double position = 0.0;  // in clip samples
        float lastSourceTime = 0.0f;
        bool finished = false;
        bool seen = false;
    };

    Voice& VoiceFor(const AudioSource& source, float dt);
    void MixVoice(Voice& voice, const AudioSource& source, float gain, std::vector<float>& out);

    int outputRate_;
    std::vector<Voice> voices_;
};

}  // namespace engine
