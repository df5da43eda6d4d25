/*
 * Keeps the lists of registered sources and listeners and, after Update, passes the unscaled frame
 * time and the pause switch to the sources. Both kinds add and remove themselves in OnEnable and
 * OnDisable; the lists hold plain pointers and own nothing.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Collections.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

namespace engine {

AudioSystem& AudioSystem::Current() {
    // Added to the runtime on first use, so callers need no setup step.
    return Runtime::Current().GetOrAddSystem<AudioSystem>();
}

void AudioSystem::Register(AudioSource* source) {
    Collections::AddUnique(sources_, source);
}

void AudioSystem::Unregister(AudioSource* source) {
    std::erase(sources_, source);
}

void AudioSystem::Register(AudioListener* listener) {
    Collections::AddUnique(listeners_, listener);
}

void AudioSystem::Unregister(AudioListener* listener) {
    std::erase(listeners_, listener);
}

AudioListener* AudioSystem::activeListener() const {
    for (AudioListener* listener : listeners_) {
        if (listener->isActiveAndEnabled()) return listener;
    }
    return nullptr;
}

void AudioSystem::OnPostUpdate() {
    const float dt = Time::unscaledDeltaTime();
    for (size_t i = 0; i < sources_.size(); ++i) sources_[i]->Advance(dt, listenerPaused);
}

}  // namespace engine
