/*
 * Ties a collider to the physics world: enabling registers it, disabling or destroying it takes it
 * out, and a changed setting refreshes it. A non-null proxy_ marks it as registered; without it a
 * setter just stores the value, for the next enable to use.
 */
#include "engine/physics/Collider.h"

#include "engine/core/GameObject.h"
#include "engine/physics/BodyProxy.h"
#include "engine/physics/ColliderProxy.h"
#include "engine/physics/CollisionFilter.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

Collider::Collider() = default;
Collider::Collider(const Collider& other) : Behaviour(other), isTrigger_(other.isTrigger_) {}

// The registration is withdrawn while the object still exists. Ignored pairs outlive a disable, so
// they are dropped here even when the collider is not registered.
Collider::~Collider() {
    if (proxy_) {
        if (PhysicsWorld* world = PhysicsWorld::Find()) world->RemoveCollider(*this);
    }
    CollisionFilter::ForgetAll(*this);
}

void Collider::SetIsTrigger(bool isTrigger) {
    SetShapeSetting(isTrigger_, isTrigger);
}

Rigidbody* Collider::attachedRigidbody() const {
    return proxy_ && proxy_->body ? proxy_->body->rigidbody : nullptr;
}

Bounds Collider::bounds() const {
    if (PhysicsWorld* world = PhysicsWorld::Find(); world && proxy_) return world->BoundsOf(*this);
    return Bounds(transform()->position(), Vector3::zero());
}

void Collider::OnEnable() {
    PhysicsWorld::Get().AddCollider(*this);
}

void Collider::OnDisable() {
    if (PhysicsWorld* world = PhysicsWorld::Find(); world && proxy_) world->RemoveCollider(*this);
}

void Collider::ShapeChanged() {
    if (PhysicsWorld* world = PhysicsWorld::Find(); world && proxy_) world->RefreshCollider(*this);
}

}  // namespace engine
