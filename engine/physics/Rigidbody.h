#pragma once

#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Cloneable.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/ForceMode.h"
#include "engine/physics/RigidbodyConstraints.h"

namespace engine {

struct BodyProxy;

// Moves its object, and the colliders on it and below it, under physics (dynamic) or by script (kinematic).
// The transform stays the source of truth: a moved transform moves the body at the next physics step, and
// a dynamic body's pose comes back to its transform after each step. Angular velocity is in radians per
// second; the centre of mass is the object's origin.
class Rigidbody : public Cloneable<Rigidbody, Behaviour> {
public:
    Rigidbody();
    // A copy keeps the settings and velocities, not the physics state.
    Rigidbody(const Rigidbody& other);
    ~Rigidbody() override;

    float mass() const { return mass_; }
    void SetMass(float mass);
    bool isKinematic() const { return isKinematic_; }
    void SetIsKinematic(bool isKinematic);
    bool useGravity() const { return useGravity_; }
    void SetUseGravity(bool useGravity);
    // Velocity lost per second: v shrinks by 1 / (1 + drag * dt) each step.
    float drag() const { return drag_; }
    void SetDrag(float drag);
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float angularDrag);
    RigidbodyConstraints constraints() const { return constraints_; }
    void SetConstraints(RigidbodyConstraints constraints);
    bool freezeRotation() const;
    void SetFreezeRotation(bool freeze);

    Vector3 velocity() const;
    void SetVelocity(const Vector3& velocity);
    Vector3 angularVelocity() const;
    void SetAngularVelocity(const Vector3& angularVelocity);

    // The body's pose; setting it teleports body and transform at once.
    Vector3 position() const;
    void SetPosition(const Vector3& position);
    Quaternion rotation() const;
    void SetRotation(const Quaternion& rotation);
    // A kinematic body travels there during the next step (pushing what it meets); others teleport.
    void MovePosition(const Vector3& position);
    void MoveRotation(const Quaternion& rotation);
    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);

    // A kinematic body its owner will not move, nor anything it hangs from: the world reads its pose (and
    // its colliders' poses and layers) once after this, then leaves it alone each step. Any move or change
    // made through this class, and SetResting(false), has the next step read it again.
    void SetResting(bool resting);
    bool isResting() const { return resting_; }
    void Sleep();
    void WakeUp();
    bool IsSleeping() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    float mass_ = 1.0f;
    bool isKinematic_ = false;
    bool useGravity_ = true;
    bool resting_ = false;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    RigidbodyConstraints constraints_ = RigidbodyConstraints::None;
    Vector3 velocity_;                  // held while there is no physics state
    Vector3 angularVelocity_;           // held while there is no physics state
    BodyProxy* proxy_ = nullptr;        // state_ while registered with the world, else null
    std::unique_ptr<BodyProxy> state_;  // made on the first enable, then kept for the next
    friend class PhysicsWorld;
};

}  // namespace engine
