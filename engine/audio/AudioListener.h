#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Cloneable.h"

namespace engine {

// The ears of the scene, usually on the camera. The pause switch and the master volume are global to the
// running world: pausing holds every source that does not ignore the listener's pause.
class AudioListener : public Cloneable<AudioListener, Behaviour> {
public:
    static bool pause();
    static void SetPause(bool paused);
    static float volume();
    static void SetVolume(float volume);

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
