#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

// A sound: its length and, when there is something to hear, mono float PCM a platform can mix. Clips are
// shared assets, not scene objects: sources hold them through std::shared_ptr.
class AudioClip {
public:
    // A clip that only has a length (enough for the headless run).
    AudioClip(std::string name, float length);
    // A clip of samples; its length follows from their count and the rate.
    AudioClip(std::string name, std::vector<float> samples, int sampleRate);

    // A sine tone that fades out linearly over its last `release` seconds.
    static std::shared_ptr<AudioClip> Tone(std::string name, float frequency, float length,
                                           float volume = 0.5f, float release = 0.05f,
                                           int sampleRate = 22050);
    // A tone gliding from one frequency to another (a swoosh, a rising blip).
    static std::shared_ptr<AudioClip> Sweep(std::string name, float fromFrequency, float toFrequency,
                                            float length, float volume = 0.5f, int sampleRate = 22050);
    // White noise with a linear decay (a thud, a splash); the same seed gives the same samples.
    static std::shared_ptr<AudioClip> Noise(std::string name, float length, float volume = 0.5f,
                                            unsigned seed = 1, int sampleRate = 22050);

    const std::string& name() const { return name_; }
    float length() const { return length_; }
    int sampleRate() const { return sampleRate_; }
    int channels() const { return 1; }
    const std::vector<float>& samples() const { return samples_; }
    bool hasSamples() const { return !samples_.empty(); }

private:
    std::string name_;
    float length_ = 0.0f;
    int sampleRate_ = 0;
    std::vector<float> samples_;
};

}  // namespace engine
