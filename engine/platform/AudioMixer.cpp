#include "engine/platform/AudioMixer.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"

namespace engine {
namespace {

// How far the source's position may stray from where the mixer expects it (float rounding) before the
// mixer counts it as a restart or a seek and follows it.
constexpr float RESYNC_TOLERANCE = 0.002f;
// Seconds short of its end at which a one-shot that stopped counts as having played out.
constexpr double RAN_OUT_TOLERANCE = 1e-4;

}  // namespace

void AudioMixer::Mix(AudioSystem& audio, float dt, std::vector<float>& out) {
    std::fill(out.begin(), out.end(), 0.0f);
    for (Voice& voice : voices_) voice.seen = false;
    for (AudioSource* source : audio.sources()) {
        if (!source || !source->isActiveAndEnabled() || !source->isPlaying() || !source->clip ||
            !source->clip->hasSamples()) {
            continue;
        }
        // A held source keeps its place; a muted one plays on unheard.
        const bool held = audio.listenerPaused && !source->ignoreListenerPause;
        Voice& voice = VoiceFor(*source, held ? 0.0f : dt);
        voice.seen = true;
        voice.loop = source->loop;
        voice.gain = source->mute ? 0.0f : source->volume() * audio.listenerVolume;
        voice.step = static_cast<double>(voice.clip->sampleRate()) * source->pitch / outputRate_;
        if (!held) MixVoice(voice, out);
    }
    // Sources that stopped since the last mix: one that reached its end within the frame is heard to the
    // end (the source got there before the mixer did), one stopped on purpose falls silent.
    for (Voice& voice : voices_) {
        if (voice.seen || out.empty()) continue;
        if (RanOut(voice, dt)) MixVoice(voice, out);
        voice.finished = true;
    }
    std::erase_if(voices_, [](const Voice& v) { return !v.seen && v.finished; });
    for (float& s : out) s = std::clamp(s, -1.0f, 1.0f);
}

AudioMixer::Voice& AudioMixer::VoiceFor(const AudioSource& source, float dt) {
    const ObjectId id = source.instanceId();
    auto it = std::find_if(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.source == id; });
    const AudioClip& clip = *source.clip;
    const float now = source.time();
    const float advanced = dt * std::max(source.pitch, 0.0f);
    bool resync = it == voices_.end() || it->clip != source.clip || it->finished;
    if (!resync) {
        float expected = it->lastSourceTime + advanced;
        const float length = clip.length();
        if (source.loop && length > 0.0f) expected = std::fmod(expected, length);
        const float drift = std::abs(now - expected);
        // Near the loop point the two may sit either side of it.
        const bool acrossLoop = source.loop && length - drift < RESYNC_TOLERANCE;
        resync = drift > RESYNC_TOLERANCE && !acrossLoop;
    }
    if (it == voices_.end()) {
        voices_.push_back({});
        it = voices_.end() - 1;
    }
    if (resync) {
        it->source = id;
        it->clip = source.clip;
        // The source has already moved on by this frame; the sound starts where it stood before.
        it->position = static_cast<double>(std::max(now - advanced, 0.0f)) * clip.sampleRate();
        it->finished = false;
    }
    it->lastSourceTime = now;
    return *it;
}

bool AudioMixer::RanOut(const Voice& voice, float dt) const {
    if (voice.finished || voice.loop || voice.step <= 0.0) return false;
    const double pitch = voice.step * outputRate_ / voice.clip->sampleRate();
    return voice.lastSourceTime + dt * pitch >= voice.clip->length() - RAN_OUT_TOLERANCE;
}

void AudioMixer::MixVoice(Voice& voice, std::vector<float>& out) {
    if (voice.finished || voice.step <= 0.0) return;  // a pitch at or below 0 holds playback still
    const std::vector<float>& samples = voice.clip->samples();
    const double length = static_cast<double>(samples.size());
    for (float& sample : out) {
        if (voice.position >= length) {
            if (!voice.loop) {
                voice.finished = true;
                return;
            }
            voice.position = std::fmod(voice.position, length);
        }
        const size_t at = static_cast<size_t>(voice.position);
        const size_t next = at + 1 < samples.size() ? at + 1 : (voice.loop ? 0 : at);
        const float frac = static_cast<float>(voice.position - static_cast<double>(at));
        sample += voice.gain * (samples[at] + (samples[next] - samples[at]) * frac);
        voice.position += voice.step;
    }
}

}  // namespace engine
