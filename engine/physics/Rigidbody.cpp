/*
 * Holds a body's settings and routes each change either to the live Bullet body or to plain
 * fields. While proxy_ is null, velocities live in velocity_ and angularVelocity_; once OnEnable
 * has registered the body, Bullet's values are the ones read and written. Setters store the value
 * first and then call RefreshBody, which takes only the body itself and so relies on the fields
 * being current. Pose calls write the transform before teleporting the body, while kinematic moves
 * only leave a target for the world.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/physics/BodyProxy.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {
namespace {

// A body that Bullet merely wants to deactivate still counts as awake; only ISLAND_SLEEPING does
// not.
bool IsAwakeState(int state) {
    return state != ISLAND_SLEEPING;
}

}  // namespace

Rigidbody::Rigidbody() = default;

// The velocities go through the getters because a registered source keeps its current ones in
// Bullet, not in its fields. proxy_ and state_ stay null, so the copy is unregistered until its
// own OnEnable.
Rigidbody::Rigidbody(const Rigidbody& other)
    : Cloneable(other),
      mass_(other.mass_),
      isKinematic_(other.isKinematic_),
      useGravity_(other.useGravity_),
      drag_(other.drag_),
      angularDrag_(other.angularDrag_),
      constraints_(other.constraints_),
      velocity_(other.velocity()),
      angularVelocity_(other.angularVelocity()) {}

Rigidbody::~Rigidbody() {
    if (!proxy_) return;
    if (PhysicsWorld* world = PhysicsWorld::Find()) world->RemoveBody(*this);
}

void Rigidbody::OnEnable() {
    PhysicsWorld::Get().AddBody(*this);
}

void Rigidbody::OnDisable() {
    if (PhysicsWorld* world = PhysicsWorld::Find(); world && proxy_) world->RemoveBody(*this);
}

void Rigidbody::SetMass(float mass) {
    // The floor keeps the division by mass_ in AddForce away from zero: a mass of 0 becomes 1e-7.
    mass = Mathf::Max(mass, 1e-7f);
    if (mass_ == mass) return;
    mass_ = mass;
    if (proxy_) PhysicsWorld::Get().RefreshBody(*this);
}

void Rigidbody::SetIsKinematic(bool isKinematic) {
    if (isKinematic_ == isKinematic) return;
    isKinematic_ = isKinematic;
    if (proxy_) PhysicsWorld::Get().RefreshBody(*this);
}

// There is no early return for an equal value: repeating SetResting(true) unsettles the body
// again, so its pose is read once more.
void Rigidbody::SetResting(bool resting) {
    resting_ = resting;
    if (proxy_) proxy_->Unsettle();
}

void Rigidbody::SetUseGravity(bool useGravity) {
    if (useGravity_ == useGravity) return;
    useGravity_ = useGravity;
    if (proxy_) PhysicsWorld::Get().RefreshBody(*this);
}

void Rigidbody::SetDrag(float drag) {
    // A negative drag would speed the body up: -2 with a 0.02 s step gives 1 / 0.96, so it is
    // raised to 0.
    drag_ = Mathf::Max(0.0f, drag);
    if (proxy_) PhysicsWorld::Get().RefreshBody(*this);
}

void Rigidbody::SetAngularDrag(float angularDrag) {
    angularDrag_ = Mathf::Max(0.0f, angularDrag);
    if (proxy_) PhysicsWorld::Get().RefreshBody(*this);
}

void Rigidbody::SetConstraints(RigidbodyConstraints constraints) {
    if (constraints_ == constraints) return;
    constraints_ = constraints;
    if (proxy_) PhysicsWorld::Get().RefreshBody(*this);
}

// True only when all three axes are frozen; X and Y alone give false.
bool Rigidbody::freezeRotation() const {
    return (constraints_ & RigidbodyConstraints::FreezeRotation) == RigidbodyConstraints::FreezeRotation;
}

// Unfreezing also clears rotation axes that were frozen one by one; position flags stay as they
// were.
void Rigidbody::SetFreezeRotation(bool freeze) {
    SetConstraints(freeze ? constraints_ | RigidbodyConstraints::FreezeRotation
                          : constraints_ & ~RigidbodyConstraints::FreezeRotation);
}

Vector3 Rigidbody::velocity() const {
    return proxy_ ? FromBullet(proxy_->body->getLinearVelocity()) : velocity_;
}

void Rigidbody::SetVelocity(const Vector3& velocity) {
    // The library's axis factors only scale forces and impulses; a velocity set directly is masked here.
    const Vector3 held = Vector3::Scale(velocity, FreeLinearAxes(constraints_));
    if (!proxy_) {
        velocity_ = held;
        return;
    }
    proxy_->body->setLinearVelocity(ToBullet(held));
    // Setting a velocity does not wake a sleeping Bullet body, so a nonzero one has to activate
    // it. Zero leaves a sleeper asleep.
    if (velocity.sqrMagnitude() > 0.0f && proxy_->dynamic()) proxy_->body->activate();
}

Vector3 Rigidbody::angularVelocity() const {
    return proxy_ ? FromBullet(proxy_->body->getAngularVelocity()) : angularVelocity_;
}

void Rigidbody::SetAngularVelocity(const Vector3& angularVelocity) {
    const Vector3 held = Vector3::Scale(angularVelocity, FreeAngularAxes(constraints_));
    if (!proxy_) {
        angularVelocity_ = held;
        return;
    }
    proxy_->body->setAngularVelocity(ToBullet(held));
    if (angularVelocity.sqrMagnitude() > 0.0f && proxy_->dynamic()) proxy_->body->activate();
}

Vector3 Rigidbody::position() const {
    // A proxy can exist while its body is outside the world; the transform then gives the pose.
    if (proxy_ && proxy_->inWorld) return FromBullet(proxy_->body->getWorldTransform().getOrigin());
    return transform()->position();
}

Quaternion Rigidbody::rotation() const {
    if (proxy_ && proxy_->inWorld) return FromBullet(proxy_->body->getWorldTransform().getRotation());
    return transform()->rotation();
}

void Rigidbody::SetPosition(const Vector3& position) {
    transform()->SetPosition(position);
    if (proxy_) PhysicsWorld::Get().TeleportBody(*this, position, rotation());
}

void Rigidbody::SetRotation(const Quaternion& rotation) {
    transform()->SetRotation(rotation);
    if (proxy_) PhysicsWorld::Get().TeleportBody(*this, position(), rotation);
}

void Rigidbody::MovePosition(const Vector3& position) {
    if (proxy_ && proxy_->inWorld && proxy_->kinematic) {
        // A target already pending supplies the rotation, so MovePosition and MoveRotation called
        // before the same step combine instead of the later one undoing the earlier.
        Quaternion q = proxy_->hasTarget ? FromBullet(proxy_->target.getRotation()) : rotation();
        PhysicsWorld::Get().SetBodyTarget(*this, position, q);
    } else {
        SetPosition(position);
    }
}

void Rigidbody::MoveRotation(const Quaternion& rotation) {
    if (proxy_ && proxy_->inWorld && proxy_->kinematic) {
        Vector3 p = proxy_->hasTarget ? FromBullet(proxy_->target.getOrigin()) : position();
        PhysicsWorld::Get().SetBodyTarget(*this, p, rotation);
    } else {
        SetRotation(rotation);
    }
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    if (isKinematic_) return;
    // With no body to gather forces, only the instant modes have an effect: an Impulse of 6 on a
    // mass of 2 adds 3 to the velocity, while Force and Acceleration are dropped.
    if (!proxy_) {
        const Vector3 free = FreeLinearAxes(constraints_);
        if (mode == ForceMode::VelocityChange) velocity_ += Vector3::Scale(force, free);
        if (mode == ForceMode::Impulse) velocity_ += Vector3::Scale(force / mass_, free);
        return;
    }
    btRigidBody& body = *proxy_->body;
    switch (mode) {
        case ForceMode::Force:
            body.applyCentralForce(ToBullet(force));
            break;
        case ForceMode::Acceleration:
            // Bullet divides by the mass when it integrates, so multiplying here cancels it out.
            body.applyCentralForce(ToBullet(force * mass_));
            break;
        case ForceMode::Impulse:
            body.applyCentralImpulse(ToBullet(force));
            break;
        case ForceMode::VelocityChange:
            // Writing the velocity bypasses the linear factor that Bullet applies to forces and
            // impulses, so frozen axes are masked by hand.
            body.setLinearVelocity(body.getLinearVelocity() + ToBullet(force) * body.getLinearFactor());
            break;
    }
    body.activate();
}

void Rigidbody::Sleep() {
    if (!proxy_ || !proxy_->inWorld || proxy_->kinematic) return;
    // Velocities are cleared first, or the body would resume its old motion on waking.
    proxy_->body->setLinearVelocity(btVector3(0, 0, 0));
    proxy_->body->setAngularVelocity(btVector3(0, 0, 0));
    proxy_->body->setActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp() {
    if (proxy_ && proxy_->dynamic()) proxy_->body->activate(true);
}

bool Rigidbody::IsSleeping() const {
    if (!proxy_ || !proxy_->inWorld || proxy_->kinematic) return false;
    return !IsAwakeState(proxy_->body->getActivationState());
}

}  // namespace engine
