/*
 * Builds audio clips, either from a bare length or from samples, and synthesizes simple sounds.
 * Tone, Sweep and Noise each turn seconds into a sample count, fill a buffer with a shaped wave
 * and pass it to the sample constructor, which derives the length from what was really produced.
 * The same arguments give the same samples every time.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "engine/math/Mathf.h"

namespace engine {

namespace {

// Drops any fraction of a sample; negative lengths give an empty buffer.
int SampleCount(float length, int sampleRate) {
    return std::max(0, static_cast<int>(length * static_cast<float>(sampleRate)));
}

// Integer hash noise: repeatable, and it leaves the game's random sequence alone.
float HashNoise(uint32_t seed, uint32_t index) {
    uint32_t h = seed * 0x9E3779B9u ^ (index + 0x7F4A7C15u);
    h ^= h >> 16;
    h *= 0x85EBCA6Bu;
    h ^= h >> 13;
    h *= 0xC2B2AE35u;
    h ^= h >> 16;
    // Maps the full 32-bit range to -1 through 1.
    return static_cast<float>(h) / 2147483647.5f - 1.0f;
}

}  // namespace

// A clip with a length but no samples; negative lengths become 0.
AudioClip::AudioClip(std::string name, float length)
    : name_(std::move(name)), length_(std::max(length, 0.0f)) {}

AudioClip::AudioClip(std::string name, std::vector<float> samples, int sampleRate)
    : name_(std::move(name)), sampleRate_(std::max(sampleRate, 1)), samples_(std::move(samples)) {
    // 4000 samples at 8000 per second make 0.5 s. The rate was raised to at least 1 above, so the
    // division holds.
    length_ = static_cast<float>(samples_.size()) / static_cast<float>(sampleRate_);
}

std::shared_ptr<AudioClip> AudioClip::Tone(std::string name, float frequency, float length, float volume,
                                           float release, int sampleRate) {
    const int count = SampleCount(length, sampleRate);
    const int releaseCount = std::min(count, SampleCount(release, sampleRate));
    std::vector<float> samples(count);
    for (int i = 0; i < count; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(sampleRate);
        const int left = count - i;
        // Fades out linearly over the release. With 4000 samples and a release of 2000, sample
        // 3000 has 1000 left and plays at half volume. A release of 0 never enters the fade, so
        // nothing is divided by 0.
        const float envelope = left < releaseCount ? static_cast<float>(left) / releaseCount : 1.0f;
        samples[i] = volume * envelope * Mathf::Sin(2.0f * Mathf::PI * frequency * t);
    }
    return std::make_shared<AudioClip>(std::move(name), std::move(samples), sampleRate);
}

std::shared_ptr<AudioClip> AudioClip::Sweep(std::string name, float fromFrequency, float toFrequency,
                                            float length, float volume, int sampleRate) {
    const int count = SampleCount(length, sampleRate);
    std::vector<float> samples(count);
    float phase = 0.0f;
    for (int i = 0; i < count; ++i) {
        const float progress = count > 1 ? static_cast<float>(i) / static_cast<float>(count - 1) : 0.0f;
        // Adds up phase step by step, so the wave stays continuous while the frequency moves;
        // computing it from time and the current frequency would bend the pitch wrongly.
        phase += 2.0f * Mathf::PI * Mathf::Lerp(fromFrequency, toFrequency, progress) / sampleRate;
        if (phase > 2.0f * Mathf::PI) phase -= 2.0f * Mathf::PI;
        // The volume falls in a line and reaches 0 on the last sample, where progress is 1.
        samples[i] = volume * (1.0f - progress) * Mathf::Sin(phase);
    }
    return std::make_shared<AudioClip>(std::move(name), std::move(samples), sampleRate);
}

std::shared_ptr<AudioClip> AudioClip::Noise(std::string name, float length, float volume, unsigned seed,
                                            int sampleRate) {
    const int count = SampleCount(length, sampleRate);
    std::vector<float> samples(count);
    for (int i = 0; i < count; ++i) {
        // Starts at 1 and ends at 1/count, just above silence.
        const float decay = 1.0f - static_cast<float>(i) / static_cast<float>(count);
        samples[i] = volume * decay * HashNoise(seed, static_cast<uint32_t>(i));
    }
    return std::make_shared<AudioClip>(std::move(name), std::move(samples), sampleRate);
}

}  // namespace engine
