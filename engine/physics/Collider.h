#pragma once

#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/ObjectId.h"
#include "engine/math/Bounds.h"
#include "engine/math/Vector3.h"

namespace engine {

class ColliderShape;
class Rigidbody;
struct ColliderProxy;

// A shape that takes part in physics: solid, or a trigger volume that reports overlaps. It moves with the
// nearest enabled rigid body on its object or an ancestor, and is static without one. Its layer is its game
// object's; its pose is its transform's, with the transform's scale applied to the shape.
class Collider : public Behaviour {
public:
    Collider();
    // A copy keeps the settings; the physics state and the ignored pairs stay with the original.
    Collider(const Collider& other);
    ~Collider() override;

    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool isTrigger);
    // The rigid body that moves this collider; null for a static or disabled one.
    Rigidbody* attachedRigidbody() const;
    // The world-space box around the shape; an empty box at the object's position while disabled.
    Bounds bounds() const;

    // Builds the shape in the collider's own space with the object's world scale (signs kept) applied;
    // shapeCenter is where it sits in that space.
    virtual void BuildShape(ColliderShape& shape, const Vector3& scale) const = 0;
    virtual Vector3 shapeCenter() const = 0;
    // Triangle meshes stay static even under a rigid body.
    virtual bool canMoveWithRigidbody() const { return true; }

    void OnEnable() override;
    void OnDisable() override;

protected:
    // For subclasses: a setting of the shape changed.
    void ShapeChanged();
    // For subclasses: stores a setting of the shape, and refreshes the shape only when the value changes.
    template <class T>
    void SetShapeSetting(T& setting, const T& value) {
        if (setting == value) return;
        setting = value;
        ShapeChanged();
    }

private:
    bool isTrigger_ = false;
    ColliderProxy* proxy_ = nullptr;        // state_ while registered with the world, else null
    std::unique_ptr<ColliderProxy> state_;  // made on the first enable, then kept for the next
    std::vector<ObjectId> ignored_;  // colliders this one passes through; survives disable and deactivation
    friend class PhysicsWorld;
    friend class CollisionFilter;
    friend class TriggerTracker;
};

}  // namespace engine
