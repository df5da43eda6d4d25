#pragma once

#include <memory>

#include "engine/audio/AudioClip.h"

namespace Stackfall {

// The racers' generated sounds: a bump given and a bump taken for each kind of skin (soft for the
// runners, a clang for the knights, a bleep for the robots), and footsteps. Each clip is made once.
class RacerSounds {
public:
    enum class Kind { Soft, Metal, Electronic };

    static std::shared_ptr<const engine::AudioClip> BumpedSomebody(Kind kind);
    static std::shared_ptr<const engine::AudioClip> SomebodyBumpedMe(Kind kind);
    static std::shared_ptr<const engine::AudioClip> Footstep(int variant);
};

}  // namespace Stackfall
