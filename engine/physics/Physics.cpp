/*
 * Static front of the physics world: calls are passed to the current runtime's world or to the
 * collision filter, after checks of colliders and layers that the inner code takes for granted.
 * Queries turn their trigger setting into a plain yes or no before passing it on. Null colliders
 * and layers out of range are logged when setting an ignore and answered with false when asking
 * for one.
 */
#include "engine/physics/Physics.h"

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/CollisionFilter.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {
namespace {

// UseGlobal is looked up at the time of the query, so a changed setting counts from the next query
// on. Every other value except Collide means no.
bool HitsTriggers(QueryTriggerInteraction triggers) {
    if (triggers == QueryTriggerInteraction::UseGlobal) return PhysicsWorld::Get().queriesHitTriggers();
    return triggers == QueryTriggerInteraction::Collide;
}

// Layers become shift counts in 32-bit masks, where a negative count or one of 32 and more is
// undefined in C++.
bool ValidLayer(int layer) {
    return layer >= 0 && layer < LayerMask::LAYER_COUNT;
}

}  // namespace

Vector3 Physics::gravity() {
    return PhysicsWorld::Get().gravity();
}
void Physics::SetGravity(const Vector3& gravity) {
    PhysicsWorld::Get().SetGravity(gravity);
}
bool Physics::queriesHitTriggers() {
    return PhysicsWorld::Get().queriesHitTriggers();
}
void Physics::SetQueriesHitTriggers(bool hit) {
    PhysicsWorld::Get().SetQueriesHitTriggers(hit);
}

bool Physics::SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                         float maxDistance, uint32_t layerMask, QueryTriggerInteraction triggers) {
    return PhysicsWorld::Get().SphereCast(origin, radius, direction, maxDistance, layerMask,
                                          HitsTriggers(triggers), hit);
}

// Writes at most results.size() entries, and the returned count is of those written.
int Physics::OverlapSphereNonAlloc(const Vector3& position, float radius, std::span<Collider*> results,
                                   uint32_t layerMask, QueryTriggerInteraction triggers) {
    return PhysicsWorld::Get().OverlapSphere(position, radius, layerMask, HitsTriggers(triggers), results);
}

int Physics::OverlapSphereNonAlloc(const Vector3& position, float radius, std::span<Ref<Collider>> results,
                                   uint32_t layerMask, QueryTriggerInteraction triggers) {
    return PhysicsWorld::Get().OverlapSphere(position, radius, layerMask, HitsTriggers(triggers), results);
}

void Physics::IgnoreCollision(Collider* a, Collider* b, bool ignore) {
    if (!a || !b) {
        Log::Error("IgnoreCollision needs two colliders; {0} was null\n", a ? "the second" : "the first");
        return;
    }
    CollisionFilter::SetIgnored(*a, *b, ignore);
}

bool Physics::GetIgnoreCollision(const Collider* a, const Collider* b) {
    return a && b && CollisionFilter::IsIgnored(*a, *b);
}

void Physics::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    if (!ValidLayer(layer1) || !ValidLayer(layer2)) {
        Log::Error("IgnoreLayerCollision: layers {0} and {1} must both lie in 0..31\n", layer1, layer2);
        return;
    }
    // The filter stores what collides, not what is ignored, hence the negation.
    PhysicsWorld::Get().filter().SetLayersCollide(layer1, layer2, !ignore);
}

bool Physics::GetIgnoreLayerCollision(int layer1, int layer2) {
    if (!ValidLayer(layer1) || !ValidLayer(layer2)) return false;
    return !PhysicsWorld::Get().filter().LayersCollide(layer1, layer2);
}

void Physics::SyncTransforms() {
    PhysicsWorld::Get().SyncTransforms();
}

}  // namespace engine
