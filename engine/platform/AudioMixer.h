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
// belongs to the source (it advances headless too); the mixer keeps its own read position per source and
// jumps to the source's when the two part (a restart, a seek). A one-shot that the source has ended during
// the frame is played out to its end. Sound is not placed in space.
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
        double step = 0.0;      // clip samples per output sample
        float gain = 0.0f;
        float lastSourceTime = 0.0f;
        bool loop = false;
        bool finished = false;
        bool seen = false;
    };

    // dt: the real time the source advanced by (0 while the listener holds it).
    Voice& VoiceFor(const AudioSource& source, float dt);
    // Whether a voice whose source stopped since the last mix stopped by reaching the clip's end.
    bool RanOut(const Voice& voice, float dt) const;
    void MixVoice(Voice& voice, std::vector<float>& out);

    int outputRate_;
    std::vector<Voice> voices_;
};

}  // namespace engine
