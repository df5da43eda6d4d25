/*
 * Synthesizes the racers' bump and footstep clips and hands out shared pointers to them. Each
 * function keeps its clips in local statics, so its first call generates all of its variants and
 * later calls only choose between them.
 */
#include "content/racers/RacerSounds.h"

namespace Stackfall {
namespace {

using Clip = std::shared_ptr<const engine::AudioClip>;

}  // namespace

Clip RacerSounds::BumpedSomebody(Kind kind) {
    static const Clip soft = engine::AudioClip::Sweep("BumpSoft", 520.0f, 260.0f, 0.16f, 0.45f);
    static const Clip metal = engine::AudioClip::Tone("BumpMetal", 1240.0f, 0.3f, 0.35f, 0.25f);
    static const Clip electronic = engine::AudioClip::Sweep("BumpBleep", 900.0f, 1800.0f, 0.14f, 0.35f);
    // Soft is the fallback: a Kind added to the enum without a case here gets the soft sound.
    return kind == Kind::Metal ? metal : kind == Kind::Electronic ? electronic : soft;
}

Clip RacerSounds::SomebodyBumpedMe(Kind kind) {
    static const Clip soft = engine::AudioClip::Noise("OuchSoft", 0.22f, 0.45f, 7);
    static const Clip metal = engine::AudioClip::Tone("OuchMetal", 330.0f, 0.35f, 0.4f, 0.3f);
    static const Clip electronic = engine::AudioClip::Sweep("OuchBleep", 700.0f, 140.0f, 0.3f, 0.35f);
    return kind == Kind::Metal ? metal : kind == Kind::Electronic ? electronic : soft;
}

Clip RacerSounds::Footstep(int variant) {
    static const Clip steps[3] = {engine::AudioClip::Noise("Footstep1", 0.06f, 0.35f, 11),
                                  engine::AudioClip::Noise("Footstep2", 0.07f, 0.35f, 12),
                                  engine::AudioClip::Noise("Footstep3", 0.05f, 0.35f, 13)};
    // Wraps any integer into 0 to 2, since % keeps the sign of a negative number: 4 gives 1, and
    // -1 gives (-1 + 3) % 3 = 2.
    return steps[(variant % 3 + 3) % 3];
}

}  // namespace Stackfall
