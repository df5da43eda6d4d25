/*
 * Keeps the playback state of one source as two flags and a position, and moves that position by
 * the dt handed to Advance. Enabling registers the source with the AudioSystem, whose post-update
 * step calls Advance; disabling stops and unregisters it.
 */
#include "engine/audio/AudioSource.h"

#include <cmath>

#include "engine/audio/AudioSystem.h"
#include "engine/math/Mathf.h"

namespace engine {

AudioSource::AudioSource(const AudioSource& other)
    : Cloneable(other),
      clip(other.clip),
      loop(other.loop),
      playOnAwake(other.playOnAwake),
      ignoreListenerPause(other.ignoreListenerPause),
      mute(other.mute),
      pitch(other.pitch),
      spatialBlend(other.spatialBlend),
      volume_(other.volume_) {}

void AudioSource::SetVolume(float volume) {
    volume_ = Mathf::Clamp01(volume);
}

void AudioSource::Play() {
    if (!clip || !isActiveAndEnabled()) return;
    playing_ = true;
    paused_ = false;
    time_ = 0.0f;
}

void AudioSource::Stop() {
    playing_ = false;
    paused_ = false;
    time_ = 0.0f;
}

void AudioSource::Pause() {
    if (playing_) paused_ = true;
}

void AudioSource::UnPause() {
    paused_ = false;
}

void AudioSource::SetTime(float seconds) {
    const float length = clip ? clip->length() : 0.0f;
    time_ = Mathf::Clamp(seconds, 0.0f, length);
}

void AudioSource::Advance(float dt, bool listenerPaused) {
    if (!playing_ || paused_ || (listenerPaused && !ignoreListenerPause)) return;
    if (!clip) {
        Stop();
        return;
    }
    // A negative pitch counts as 0, so the position does not run backwards.
    time_ += dt * Mathf::Max(pitch, 0.0f);
    const float length = clip->length();
    if (time_ < length) return;
    // A looping clip of zero length stops as well, since fmod by 0 gives NaN.
    if (loop && length > 0.0f) {
        // Keeps the overshoot so the loop stays in step: with a length of 2, position 2.2 becomes
        // 0.2.
        time_ = std::fmod(time_, length);
    } else {
        Stop();
    }
}

void AudioSource::OnEnable() {
    AudioSystem::Current().Register(this);
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
    Stop();
    AudioSystem::Current().Unregister(this);
}

}  // namespace engine
