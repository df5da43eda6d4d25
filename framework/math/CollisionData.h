#pragma once

#include "engine/math/Vector3.h"
#include "framework/math/CollisionType.h"

namespace OrvexGameUtils {

// The outcome of a swept-sphere test. Without contact every field is zero.
struct CollisionData {
    bool collision = false;
    // AtStart only: combined radius minus centre distance.
    float penetration = 0.0f;
    // Unit vector from the sphere's centre towards the contact point.
    engine::Vector3 normal = engine::Vector3::zero();
    // MidWay only: fraction of the segment at the first touch, 0 <= t < 1.
    float t = 0.0f;
    CollisionType type = CollisionType::None;

    // The displacement to use instead of originalDelta: pushed out of an overlap, stopped at the first
    // touch, or unchanged without contact.
    engine::Vector3 CalcFinalOffset(const engine::Vector3& originalDelta, float weight) const;
};

}  // namespace OrvexGameUtils
