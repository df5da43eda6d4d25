/*
 * Static calls read and write the pause switch and master volume kept by the current runtime's
 * AudioSystem, while enabling and disabling adds and removes this listener there.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioSystem.h"
#include "engine/math/Mathf.h"

namespace engine {

bool AudioListener::pause() {
    return AudioSystem::Current().listenerPaused;
}

void AudioListener::SetPause(bool paused) {
    AudioSystem::Current().listenerPaused = paused;
}

float AudioListener::volume() {
    return AudioSystem::Current().listenerVolume;
}

void AudioListener::SetVolume(float volume) {
    // Out-of-range values are pulled into 0..1, so 1.5 is stored as 1.
    AudioSystem::Current().listenerVolume = Mathf::Clamp01(volume);
}

void AudioListener::OnEnable() {
    AudioSystem::Current().Register(this);
}

void AudioListener::OnDisable() {
    AudioSystem::Current().Unregister(this);
}

}  // namespace engine
