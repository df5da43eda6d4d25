#pragma once

#include <array>
#include <cstdint>

#include "engine/core/LayerMask.h"

namespace engine {

class Collider;

// Which colliders may touch: the layer-collision matrix of the world, and the per-pair ignores that
// colliders keep themselves (so they survive disabling and deactivation).
class CollisionFilter {
public:
    CollisionFilter();

    bool LayersCollide(int a, int b) const { return ((masks_[static_cast<size_t>(a)] >> b) & 1u) != 0; }
    void SetLayersCollide(int a, int b, bool collide);
    // Counts changes of the layer matrix.
    uint64_t revision() const { return revision_; }
    // Layers of both objects collide and the pair is not ignored.
    bool Collide(const Collider& a, const Collider& b) const;

    static bool IsIgnored(const Collider& a, const Collider& b);
    static void SetIgnored(Collider& a, Collider& b, bool ignore);
    // Takes a collider that goes away out of its partners' lists.
    static void ForgetAll(Collider& collider);

private:
    std::array<uint32_t, LayerMask::LAYER_COUNT> masks_;
    uint64_t revision_ = 0;
};

}  // namespace engine
