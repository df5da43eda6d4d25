/*
 * Stores a capsule's measures and hands them, scaled, to the shape builder, which enforces the
 * minimum length.
 */
#include "engine/physics/CapsuleCollider.h"

#include "engine/math/Mathf.h"
#include "engine/physics/ColliderShape.h"

namespace engine {

void CapsuleCollider::SetCenter(const Vector3& center) {
    SetShapeSetting(center_, center);
}

void CapsuleCollider::SetRadius(float radius) {
    SetShapeSetting(radius_, radius);
}

void CapsuleCollider::SetHeight(float height) {
    SetShapeSetting(height_, height);
}

// Mirroring has no effect: scale (2, -3, 1) turns radius 0.5 and height 2 into 1 and 6.
void CapsuleCollider::BuildShape(ColliderShape& shape, const Vector3& scale) const {
    shape.BuildCapsule(radius_ * Mathf::Max(Mathf::Abs(scale.x), Mathf::Abs(scale.z)),
                       height_ * Mathf::Abs(scale.y));
}

}  // namespace engine
