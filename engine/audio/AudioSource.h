#pragma once

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Cloneable.h"

namespace engine {

// Plays a clip. Playback advances with the frame's real time (sound does not slow down with the game's
// time scale) whether or not a device listens, so a non-looping clip stops by itself after its length
// divided by its pitch; the platform mixes what time() says is playing.
class AudioSource : public Cloneable<AudioSource, Behaviour> {
public:
    std::shared_ptr<const AudioClip> clip;
    bool loop = false;
    bool playOnAwake = true;           // plays when enabled, if it has a clip
    bool ignoreListenerPause = false;  // keeps playing while AudioListener::pause() is set
    bool mute = false;
    float pitch = 1.0f;  // playback speed; at or below 0 playback holds still
    float spatialBlend = 0.0f;

    AudioSource() = default;
    // A copy keeps the settings and does not play.
    AudioSource(const AudioSource& other);

    float volume() const { return volume_; }
    void SetVolume(float volume);

    // From the start of the clip; nothing without a clip or while the source is not active and enabled.
    void Play();
    void Stop();
    void Pause();
    void UnPause();
    bool isPlaying() const { return playing_ && !paused_; }
    bool isPaused() const { return playing_ && paused_; }
    // Seconds into the clip.
    float time() const { return time_; }
    void SetTime(float seconds);

    // Moves playback on by dt seconds of real time (the audio system does so after Update).
    void Advance(float dt, bool listenerPaused);

    void OnEnable() override;
    void OnDisable() override;

private:
    float volume_ = 1.0f;
    bool playing_ = false;
    bool paused_ = false;
    float time_ = 0.0f;
};

}  // namespace engine
