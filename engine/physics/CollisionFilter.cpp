/*
 * Decides whether two colliders may touch, from a symmetric table of layer bit masks and from
 * ignore lists kept in the colliders themselves.
 */
#include "engine/physics/CollisionFilter.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/ObjectRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {
namespace {

bool Contains(const std::vector<ObjectId>& ids, ObjectId id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

}  // namespace

CollisionFilter::CollisionFilter() {
    masks_.fill(LayerMask::ALL);
}

// Sets both halves of the table, so either order of the layers reads the same: for layers 3 and 5,
// mask 3 changes bit 5 and mask 5 changes bit 3. The revision rises even when no bit changed.
void CollisionFilter::SetLayersCollide(int a, int b, bool collide) {
    uint32_t bitA = 1u << a;
    uint32_t bitB = 1u << b;
    auto& maskA = masks_[static_cast<size_t>(a)];
    auto& maskB = masks_[static_cast<size_t>(b)];
    maskA = collide ? (maskA | bitB) : (maskA & ~bitB);
    maskB = collide ? (maskB | bitA) : (maskB & ~bitA);
    ++revision_;
}

bool CollisionFilter::Collide(const Collider& a, const Collider& b) const {
    return LayersCollide(a.gameObject()->layer(), b.gameObject()->layer()) && !IsIgnored(a, b);
}

bool CollisionFilter::IsIgnored(const Collider& a, const Collider& b) {
    // SetIgnored enters a pair in both lists, so searching the shorter one is enough.
    const bool aShorter = a.ignored_.size() <= b.ignored_.size();
    const Collider& scanned = aShorter ? a : b;
    const Collider& sought = aShorter ? b : a;
    return !scanned.ignored_.empty() && Contains(scanned.ignored_, sought.instanceId());
}

void CollisionFilter::SetIgnored(Collider& a, Collider& b, bool ignore) {
    // A collider never becomes its own partner, which also lets ForgetAll edit its partners' lists
    // while it walks its own.
    if (&a == &b) return;
    if (PhysicsWorld* world = PhysicsWorld::Find()) {
        world->FilterChanged(a);
        world->FilterChanged(b);
    }
    if (ignore) {
        // The check keeps a repeated ignore from adding a second entry.
        if (!Contains(a.ignored_, b.instanceId())) a.ignored_.push_back(b.instanceId());
        if (!Contains(b.ignored_, a.instanceId())) b.ignored_.push_back(a.instanceId());
    } else {
        std::erase(a.ignored_, b.instanceId());
        std::erase(b.ignored_, a.instanceId());
    }
}

void CollisionFilter::ForgetAll(Collider& collider) {
    for (ObjectId id : collider.ignored_) {
        if (auto* partner = dynamic_cast<Collider*>(ObjectRegistry::Resolve(id))) {
            std::erase(partner->ignored_, collider.instanceId());
        }
    }
    collider.ignored_.clear();
}

}  // namespace engine
