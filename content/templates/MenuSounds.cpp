/*
 * Makes the menu's clips from computed tones. Each getter holds its clip in a function-local
 * static, so the work is done on the first call and later calls return the same clip. The music is
 * mixed note by note into one sample buffer, which is then moved into the clip.
 */
#include "content/templates/MenuSounds.h"

#include <cmath>
#include <vector>

namespace Stackfall {
namespace {

constexpr int SAMPLE_RATE = 22050;
constexpr float PI = 3.14159265f;

// Equal temperament: twelve semitones double the frequency. 0 gives 440 Hz, 3 about 523 Hz and -21
// about 131 Hz.
float NoteFrequency(int semitonesFromA4) {
    return 440.0f * std::pow(2.0f, static_cast<float>(semitonesFromA4) / 12.0f);
}

// A plucked note: a sine with a quieter octave, a quick attack and an exponential decay.
void AddNote(std::vector<float>& samples, float start, float length, int semitone, float volume) {
    const float frequency = NoteFrequency(semitone);
    const int first = static_cast<int>(start * SAMPLE_RATE);
    const int count = static_cast<int>(length * SAMPLE_RATE);
    // The second condition cuts a note off at the buffer's end, so a long last note cannot write
    // past it.
    for (int i = 0; i < count && first + i < static_cast<int>(samples.size()); ++i) {
        const float t = static_cast<float>(i) / SAMPLE_RATE;
        // The attack climbs to full volume in 5 ms, which avoids a click at the start.
        const float envelope = std::min(1.0f, t * 200.0f) * std::exp(-t * 5.0f);
        const float wave = std::sin(2.0f * PI * frequency * t) + 0.3f * std::sin(4.0f * PI * frequency * t);
        // Adds to what is there, so melody and bass can sound together.
        samples[first + i] += volume * envelope * wave;
    }
}

}  // namespace

std::shared_ptr<const engine::AudioClip> MenuSounds::Confirm() {
    static auto clip = engine::AudioClip::Sweep("Confirm", 660.0f, 990.0f, 0.12f, 0.35f);
    return clip;
}

std::shared_ptr<const engine::AudioClip> MenuSounds::Cancel() {
    static auto clip = engine::AudioClip::Sweep("Cancel", 660.0f, 440.0f, 0.12f, 0.35f);
    return clip;
}

std::shared_ptr<const engine::AudioClip> MenuSounds::Blocked() {
    static auto clip = engine::AudioClip::Tone("Blocked", 150.0f, 0.22f, 0.4f, 0.08f);
    return clip;
}

std::shared_ptr<const engine::AudioClip> MenuSounds::MessageBoxOpen() {
    static auto clip = engine::AudioClip::Sweep("MessageBoxOpen", 520.0f, 780.0f, 0.18f, 0.3f);
    return clip;
}

std::shared_ptr<const engine::AudioClip> MenuSounds::MenuMusic() {
    static std::shared_ptr<const engine::AudioClip> clip = [] {
        constexpr float BEAT = 60.0f / 112.0f;
        // Semitones from A4: a bouncy major melody over a root-fifth bass, four bars of four beats.
        const int melody[16] = {3, 7, 10, 7, 5, 8, 12, 8, 3, 7, 10, 15, 14, 10, 7, 5};
        const int bass[4] = {-21, -16, -21, -14};
        // Sixteen beats at 112 a minute last about 8.57 seconds.
        std::vector<float> samples(static_cast<size_t>(16 * BEAT * SAMPLE_RATE), 0.0f);
        for (int i = 0; i < 16; ++i) AddNote(samples, i * BEAT, BEAT * 0.95f, melody[i], 0.16f);
        // Each bass note is struck twice, two beats apart: i = 4 and 6 both play bass[1]. The last
        // one ends at beat 15.9, inside the buffer.
        for (int i = 0; i < 16; i += 2) AddNote(samples, i * BEAT, BEAT * 1.9f, bass[(i / 4) % 4], 0.14f);
        return std::make_shared<engine::AudioClip>("MenuMusic", std::move(samples), SAMPLE_RATE);
    }();
    return clip;
}

}  // namespace Stackfall
