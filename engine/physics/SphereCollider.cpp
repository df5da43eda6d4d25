/*
 * Passes centre and radius changes to the collider's shared setter and builds the scaled sphere.
 */
#include "engine/physics/SphereCollider.h"

#include "engine/math/Mathf.h"
#include "engine/physics/ColliderShape.h"

namespace engine {

void SphereCollider::SetCenter(const Vector3& center) {
    SetShapeSetting(center_, center);
}

void SphereCollider::SetRadius(float radius) {
    SetShapeSetting(radius_, radius);
}

void SphereCollider::BuildShape(ColliderShape& shape, const Vector3& scale) const {
    // A radius of 0.5 at scale (1, -3, 2) gives 1.5; Abs lets mirrored axes count by size.
    shape.BuildSphere(radius_ * Mathf::Max({Mathf::Abs(scale.x), Mathf::Abs(scale.y), Mathf::Abs(scale.z)}));
}

}  // namespace engine
