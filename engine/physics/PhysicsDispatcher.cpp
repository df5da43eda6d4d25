/*
 * Stands between the broadphase pairs and contact generation: for each cached pair the near
 * callback asks the filter about the solid colliders on both sides, then either lets the library
 * make contacts or throws away those the pair still had.
 */
#include "engine/physics/PhysicsDispatcher.h"

#include <BulletCollision/BroadphaseCollision/btCollisionAlgorithm.h>

#include <span>

#include "engine/physics/BodyProxy.h"
#include "engine/physics/ColliderProxy.h"
#include "engine/physics/CollisionFilter.h"

namespace engine {
namespace {

// The solid colliders behind one library object: itself, or the children of a body's compound.
std::span<ColliderProxy* const> SolidsOf(const btCollisionObject& object, ColliderProxy*& single) {
    if (ColliderProxy* collider = ColliderProxy::Of(&object)) {
        // The span needs a pointer that outlives this call, so the collider is put in the caller's
        // variable. A trigger yields an empty span.
        single = collider->trigger ? nullptr : collider;
        return single ? std::span<ColliderProxy* const>(&single, 1) : std::span<ColliderProxy* const>();
    }
    if (const BodyProxy* body = BodyProxy::Of(&object)) return body->solids;
    return {};
}

void DropContacts(btBroadphasePair& pair, btCollisionDispatcher& dispatcher) {
    if (!pair.m_algorithm) return;
    // The algorithm's memory came from the dispatcher, so it is destroyed in place and handed back
    // instead of deleted. The null pointer makes the default callback create a new one if the pair
    // is allowed again.
    pair.m_algorithm->~btCollisionAlgorithm();
    dispatcher.freeCollisionAlgorithm(pair.m_algorithm);
    pair.m_algorithm = nullptr;
}

}  // namespace

PhysicsDispatcher::PhysicsDispatcher(btCollisionConfiguration* configuration, const CollisionFilter& filter)
    : btCollisionDispatcher(configuration), filter_(filter) {
    setNearCallback(&PhysicsDispatcher::NearCallback);
}

void PhysicsDispatcher::NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                                     const btDispatcherInfo& info) {
    auto& self = static_cast<PhysicsDispatcher&>(dispatcher);
    const auto& a = *static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    const auto& b = *static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    if (!self.WantsContacts(a, b)) {
        DropContacts(pair, dispatcher);
        return;
    }
    btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}

bool PhysicsDispatcher::WantsContacts(const btCollisionObject& a, const btCollisionObject& b) const {
    ColliderProxy* singleA = nullptr;
    ColliderProxy* singleB = nullptr;
    std::span<ColliderProxy* const> solidsA = SolidsOf(a, singleA);
    std::span<ColliderProxy* const> solidsB = SolidsOf(b, singleB);
    // One allowed combination is enough for the whole pair of objects; a body of 3 solids against
    // one of 2 takes up to 6 checks.
    for (const ColliderProxy* x : solidsA) {
        for (const ColliderProxy* y : solidsB) {
            if (filter_.Collide(*x->collider, *y->collider)) return true;
        }
    }
    return false;
}

}  // namespace engine
