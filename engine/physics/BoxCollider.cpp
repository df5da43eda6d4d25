/*
 * Stores a box's centre and size, and builds its shape from the scaled size alone; the centre is
 * reported separately through shapeCenter.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/physics/ColliderShape.h"

namespace engine {

void BoxCollider::SetCenter(const Vector3& center) {
    SetShapeSetting(center_, center);
}

void BoxCollider::SetSize(const Vector3& size) {
    SetShapeSetting(size_, size);
}

void BoxCollider::BuildShape(ColliderShape& shape, const Vector3& scale) const {
    shape.BuildBox(Vector3::Scale(size_, scale));
}

}  // namespace engine
