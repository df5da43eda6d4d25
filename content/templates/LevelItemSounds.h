#pragma once

#include <memory>

#include "engine/audio/AudioClip.h"

namespace Stackfall {

// The level items' sounds, generated once: a bang, a fizzle, a squelch, a chime, a splash and a hiss.
class LevelItemSounds {
public:
    using Clip = std::shared_ptr<const engine::AudioClip>;

    static Clip Explosion();
    static Clip Defused();
    static Clip Squelch();
    static Clip PickUp();
    static Clip Splash();
    static Clip Burn();
    static Clip Fall();
};

}  // namespace Stackfall
