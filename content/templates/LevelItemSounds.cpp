/*
 * Generates the level items' sounds in code, so no audio files are loaded. Each accessor builds
 * its clip on first use and keeps it in a local static; later calls return the same shared clip.
 * Boom mixes its samples by hand, while the others use AudioClip's own generators.
 */
#include "content/templates/LevelItemSounds.h"

#include <cmath>
#include <vector>

namespace Stackfall {
namespace {

constexpr int SAMPLE_RATE = 22050;
constexpr float PI = 3.14159265f;

// Noise under a low thump that drops in pitch: what a cartoon bomb sounds like.
LevelItemSounds::Clip Boom() {
    const int count = static_cast<int>(0.6f * SAMPLE_RATE);
    std::vector<float> samples(static_cast<size_t>(count));
    unsigned state = 12345u;
    float phase = 0.0f;
    for (int i = 0; i < count; ++i) {
        const float t = static_cast<float>(i) / SAMPLE_RATE;
        // Unsigned overflow wraps by definition, and the fixed start value makes the bang
        // identical on each run.
        state = state * 1664525u + 1013904223u;
        // The top 24 bits, 0 to 16777215, map to -1 up to just under 1.
        const float noise = static_cast<float>(state >> 8) / 8388608.0f - 1.0f;
        // The pitch slides from 120 Hz to 72 Hz over 0.6 seconds. Phase is summed step by step
        // because sin(2 * PI * f * t) with a changing f would fall twice as fast.
        phase += 2.0f * PI * (120.0f - 80.0f * t) / SAMPLE_RATE;
        // The weights add up to 0.95, so the mix cannot clip, and the decay leaves about 1.5
        // percent at the end.
        samples[static_cast<size_t>(i)] = std::exp(-t * 7.0f) * (0.45f * noise + 0.5f * std::sin(phase));
    }
    return std::make_shared<engine::AudioClip>("BombExplosion", std::move(samples), SAMPLE_RATE);
}

}  // namespace

LevelItemSounds::Clip LevelItemSounds::Explosion() {
    static Clip clip = Boom();
    return clip;
}

LevelItemSounds::Clip LevelItemSounds::Defused() {
    static Clip clip = engine::AudioClip::Sweep("Defused", 900.0f, 300.0f, 0.35f, 0.3f);
    return clip;
}

LevelItemSounds::Clip LevelItemSounds::Squelch() {
    static Clip clip = engine::AudioClip::Sweep("Squelch", 220.0f, 90.0f, 0.3f, 0.45f);
    return clip;
}

LevelItemSounds::Clip LevelItemSounds::PickUp() {
    static Clip clip = engine::AudioClip::Sweep("PowerUpPickUp", 700.0f, 1400.0f, 0.18f, 0.35f);
    return clip;
}

LevelItemSounds::Clip LevelItemSounds::Splash() {
    static Clip clip = engine::AudioClip::Noise("Splash", 0.5f, 0.45f, 7u);
    return clip;
}

LevelItemSounds::Clip LevelItemSounds::Burn() {
    static Clip clip = engine::AudioClip::Noise("Burn", 0.8f, 0.35f, 11u);
    return clip;
}

LevelItemSounds::Clip LevelItemSounds::Fall() {
    static Clip clip = engine::AudioClip::Sweep("Fall", 600.0f, 150.0f, 0.7f, 0.35f);
    return clip;
}

}  // namespace Stackfall
