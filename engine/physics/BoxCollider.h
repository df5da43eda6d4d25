#pragma once

#include "engine/core/Cloneable.h"
#include "engine/physics/Collider.h"

namespace engine {

// An oriented box around center (in the object's space) of the given size.
class BoxCollider : public Cloneable<BoxCollider, Collider> {
public:
    Vector3 center() const { return center_; }
    void SetCenter(const Vector3& center);
    Vector3 size() const { return size_; }
    void SetSize(const Vector3& size);

    void BuildShape(ColliderShape& shape, const Vector3& scale) const override;
    Vector3 shapeCenter() const override { return center_; }

private:
    Vector3 center_ = Vector3::zero();
    Vector3 size_ = Vector3::one();
};

}  // namespace engine
