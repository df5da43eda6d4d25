#pragma once

#include "engine/core/Cloneable.h"
#include "engine/physics/Collider.h"

namespace engine {

// A capsule along the object's Y axis around center: height is its whole length, both caps included (never
// less than two radii). Radius scales with the larger of the X and Z scales, height with the Y scale.
class CapsuleCollider : public Cloneable<CapsuleCollider, Collider> {
public:
    Vector3 center() const { return center_; }
    void SetCenter(const Vector3& center);
    float radius() const { return radius_; }
    void SetRadius(float radius);
    float height() const { return height_; }
    void SetHeight(float height);

    void BuildShape(ColliderShape& shape, const Vector3& scale) const override;
    Vector3 shapeCenter() const override { return center_; }

private:
    Vector3 center_ = Vector3::zero();
    float radius_ = 0.5f;
    float height_ = 2.0f;
};

}  // namespace engine
