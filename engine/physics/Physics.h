#pragma once

#include <cstdint>
#include <span>

#include "engine/core/LayerMask.h"
#include "engine/core/Ref.h"
#include "engine/math/Mathf.h"
#include "engine/math/Vector3.h"
#include "engine/physics/QueryTriggerInteraction.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class Collider;

// The physics settings and queries of the current runtime. Queries see colliders where the last physics step
// or SyncTransforms left them (and rigid bodies moved through their own setters at once).
class Physics {
public:
    // Every layer but "Ignore Raycast".
    static constexpr uint32_t DEFAULT_RAYCAST_LAYERS = ~(1u << 2);

    static Vector3 gravity();
    static void SetGravity(const Vector3& gravity);
    // Whether queries report trigger volumes when they say UseGlobal; true at start.
    static bool queriesHitTriggers();
    static void SetQueriesHitTriggers(bool hit);

    // The first collider a sphere of radius meets when moved from origin along direction for at most
    // maxDistance. Colliders the sphere already overlaps at origin are passed over.
    static bool SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                           float maxDistance = Mathf::Infinity, uint32_t layerMask = DEFAULT_RAYCAST_LAYERS,
                           QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Fills results with the colliders touching the sphere, in the order they were enabled; returns how many.
    // Allocates nothing once warmed up.
    static int OverlapSphereNonAlloc(const Vector3& position, float radius, std::span<Collider*> results,
                                     uint32_t layerMask = LayerMask::ALL,
                                     QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static int OverlapSphereNonAlloc(const Vector3& position, float radius, std::span<Ref<Collider>> results,
                                     uint32_t layerMask = LayerMask::ALL,
                                     QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    // The pair passes through each other (contacts and triggers) from the next step on, in both directions,
    // until the ignore is lifted; it survives disabling and deactivating either collider.
    static void IgnoreCollision(Collider* a, Collider* b, bool ignore = true);
    static bool GetIgnoreCollision(const Collider* a, const Collider* b);
    static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layer1, int layer2);

    // Moved transforms count at once instead of at the next step.
    static void SyncTransforms();
};

}  // namespace engine
