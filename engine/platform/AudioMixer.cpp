#include "engine/platform/AudioMixer.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"

namespace engine {
namespace {

// How far the source's position may stray from where the mixer expects it before the mixer follows it.
constexpr float RESYNC_TOLERANCE = 0.1f;

}  // namespace

void AudioMixer::Mix(AudioSystem& audio, float dt, std::vector<float>& out) {
    std::fill(out.begin(), out.end(), 0.0f);
    for (Voice& voice : voices_) voice.seen = false;
    const float master = audio.listenerVolume;
    for (AudioSource* source : audio.sources()) {
        if (!source || !source->isActiveAndEnabled() || !source->isPlaying() || !source->clip ||
            !source->clip->hasSamples()) {
            continue;
        }
        Voice& voice = VoiceFor(*source, dt);
        voice.seen = true;
        // A held source keeps its place; a muted one plays on unheard.
        if (audio.listenerPaused && !source->ignoreListenerPause) continue;
        if (voice.finished || out.empty()) continue;
        MixVoice(voice, *source, source->mute ? 0.0f : source->volume() * master, out);
    }
    std::erase_if(voices_, [](const Voice& v) { return !v.seen; });
    for (float& s : out) s = std::clamp(s, -1.0f, 1.0f);
}

AudioMixer::Voice& AudioMixer::VoiceFor(const AudioSource& source, float dt) {
    const ObjectId id = source.instanceId();
    auto it = std::find_if(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.source == id; });
    const AudioClip& clip = *source.clip;
    const float now = source.time();
    bool resync = it == voices_.end() || it->clip != source.clip;
    if (!resync) {
        float expected = it->lastSourceTime + dt * std::max(source.pitch, 0.0f);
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
        it->position = static_cast<double>(now) * clip.sampleRate();
        it->finished = false;
    }
    it->lastSourceTime = now;
    return *it;
}

void AudioMixer::MixVoice(Voice& voice, const AudioSource& source, float gain, std::vector<float>& out) {
    const std::vector<float>& samples = voice.clip->samples();
    const double length = static_cast<double>(samples.size());
    const double step = static_cast<double>(voice.clip->sampleRate()) * source.pitch / outputRate_;
    if (step <= 0.0) return;  // a pitch at or below 0 holds playback still
    for (float& sample : out) {
        if (voice.position >= length) {
            if (!source.loop) {
                voice.finished = true;
                return;
            }
            voice.position = std::fmod(voice.position, length);
        }
        const size_t at = static_cast<size_t>(voice.position);
        const size_t next = at + 1 < samples.size() ? at + 1 : (source.loop ? 0 : at);
        const float frac = static_cast<float>(voice.position - static_cast<double>(at));
        sample += gain * (samples[at] + (samples[next] - samples[at]) * frac);
        voice.position += step;
    }
}

}  // namespace engine
