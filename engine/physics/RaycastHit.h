#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"

namespace engine {

class Rigidbody;
class Transform;

// What a cast hit first: the contact point and the surface normal there (pointing back at the caster), how
// far the cast travelled, and the collider.
struct RaycastHit {
    Vector3 point;
    Vector3 normal;
    float distance = 0.0f;
    Ref<Collider> collider;

    // The hit collider's rigid body, or null for a static one.
    Rigidbody* rigidbody() const;
    // The transform of the hit collider's rigid body, else of the collider; null when nothing was hit.
    Transform* transform() const;
};

}  // namespace engine
