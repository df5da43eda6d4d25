#include "engine/physics/BoxCollider.h"

#include "engine/physics/ColliderShape.h"

namespace engine {

void BoxCollider::SetCenter(const Vector3& center) {
    if (center_ == center) return;
    center_ = center;
    ShapeChanged();
}

void BoxCollider::SetSize(const Vector3& size) {
    if (size_ == size) return;
    size_ = size;
    ShapeChanged();
}

void BoxCollider::BuildShape(ColliderShape& shape, const Vector3& scale) const {
    shape.BuildBox(Vector3::Scale(size_, scale));
}

}  // namespace engine
