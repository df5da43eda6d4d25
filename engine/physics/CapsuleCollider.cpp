#include "engine/physics/CapsuleCollider.h"

#include "engine/math/Mathf.h"
#include "engine/physics/ColliderShape.h"

namespace engine {

void CapsuleCollider::SetCenter(const Vector3& center) {
    if (center_ == center) return;
    center_ = center;
    ShapeChanged();
}

void CapsuleCollider::SetRadius(float radius) {
    if (radius_ == radius) return;
    radius_ = radius;
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
    if (height_ == height) return;
    height_ = height;
    ShapeChanged();
}

void CapsuleCollider::BuildShape(ColliderShape& shape, const Vector3& scale) const {
    shape.BuildCapsule(radius_ * Mathf::Max(Mathf::Abs(scale.x), Mathf::Abs(scale.z)),
                       height_ * Mathf::Abs(scale.y));
}

}  // namespace engine
