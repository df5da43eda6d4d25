#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/platform/AudioMixer.h"

namespace engine {

class AudioSystem;

// The default SDL output device, fed from the main thread once a frame: the mixer tops the device's queue
// up to a short latency, so nothing is shared with SDL's audio thread.
class SdlAudioDevice {
public:
    static constexpr int OUTPUT_RATE = 44100;
    static constexpr float LATENCY_SECONDS = 0.06f;

    SdlAudioDevice() = default;
    ~SdlAudioDevice();
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    // False with the reason when there is no device: the game then runs silent.
    bool Open(std::string& error);
    bool isOpen() const { return device_ != 0; }
    // After the frame: dt is the frame's real time, which the sources advanced by.
    void Update(AudioSystem& audio, float dt);

private:
    uint32_t device_ = 0;
    AudioMixer mixer_{OUTPUT_RATE};
    std::vector<float> buffer_;
};

}  // namespace engine
