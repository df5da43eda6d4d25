#pragma once

#include <vector>

#include "engine/core/RuntimeSystem.h"

namespace engine {

class AudioListener;
class AudioSource;

// Advances every enabled audio source after Update and holds the listener's global state; a platform mixes
// from here. One per runtime.
class AudioSystem : public RuntimeSystem {
public:
    static AudioSystem& Current();

    void Register(AudioSource* source);
    void Unregister(AudioSource* source);
    void Register(AudioListener* listener);
    void Unregister(AudioListener* listener);
    const std::vector<AudioSource*>& sources() const { return sources_; }
    // The first enabled listener, or null.
    AudioListener* activeListener() const;

    void OnPostUpdate() override;

    bool listenerPaused = false;
    float listenerVolume = 1.0f;

private:
    std::vector<AudioSource*> sources_;
    std::vector<AudioListener*> listeners_;
};

}  // namespace engine
