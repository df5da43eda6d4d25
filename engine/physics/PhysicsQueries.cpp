/*
 * Answers sphere casts and sphere overlaps in two stages: the broadphase trees name the library
 * objects near the query, then each accepted collider is tested alone by its exact shape. Visitors
 * pass the objects back to VisitCast or VisitOverlap, which split a rigid body into its solid
 * colliders. The sphere, layer mask, trigger switch and partial results live in members set anew
 * by each query, so one instance can serve only one query at a time.
 */
#include "engine/physics/PhysicsQueries.h"

#include <BulletCollision/CollisionDispatch/btCollisionWorld.h>
#include <LinearMath/btAabbUtil2.h>

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/physics/BodyProxy.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ColliderProxy.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/ShapeOverlap.h"

namespace engine {
namespace {

// Casts longer than this are cut short: the library's sweeps lose all precision at extreme lengths.
constexpr float MAX_CAST_DISTANCE = 100000.0f;
constexpr size_t INITIAL_HIT_CAPACITY = 64;

// Fills the fields the tree's ray test reads. The two points must differ, which SphereCast sees
// to.
class CastVisitor : public btBroadphaseRayCallback {
public:
    CastVisitor(PhysicsQueries& queries, const btVector3& from, const btVector3& to) : queries_(queries) {
        btVector3 delta = to - from;
        btVector3 direction = delta.normalized();
        for (int i = 0; i < 3; ++i) {
            // A zero component gets a huge finite inverse, as an infinite one would turn into NaN
            // when multiplied by zero.
            m_rayDirectionInverse[i] =
                direction[i] == 0 ? btScalar(BT_LARGE_FLOAT) : btScalar(1) / direction[i];
            m_signs[i] = m_rayDirectionInverse[i] < 0 ? 1u : 0u;
        }
        // With a unit direction this is the length of the ray: for a delta of (0, 0, 8) it is 8.
        // It is not shortened after a hit, so objects along the whole ray are visited.
        m_lambda_max = direction.dot(delta);
    }
    bool process(const btBroadphaseProxy* proxy) override {
        queries_.VisitCast(*static_cast<const btCollisionObject*>(proxy->m_clientObject));
        return true;
    }

private:
    PhysicsQueries& queries_;
};

class OverlapVisitor : public btDbvt::ICollide {
public:
    explicit OverlapVisitor(PhysicsQueries& queries) : queries_(queries) {}
    void Process(const btDbvtNode* leaf) override {
        const auto* proxy = static_cast<const btBroadphaseProxy*>(leaf->data);
        queries_.VisitOverlap(*static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }

private:
    PhysicsQueries& queries_;
};

class ClosestHit : public btCollisionWorld::ConvexResultCallback {
public:
    ClosestHit(btScalar bestSoFar, const btTransform& pose) : pose_(pose) {
        m_closestHitFraction = bestSoFar;
    }
    bool needsCollision(btBroadphaseProxy*) const override { return true; }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
        // Equal fractions lose, so of two ties the first found stays, and a contact at the very
        // end of the cast (fraction 1) is no hit.
        if (result.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
        m_closestHitFraction = result.m_hitFraction;
        // The rotation of the pose is enough here, because the scale is already in the shape.
        normal = normalInWorldSpace ? result.m_hitNormalLocal : pose_.getBasis() * result.m_hitNormalLocal;
        point = result.m_hitPointLocal;
        hit = true;
        return result.m_hitFraction;
    }

    bool hit = false;
    btVector3 normal;
    btVector3 point;

private:
    const btTransform& pose_;
};

}  // namespace

PhysicsQueries::PhysicsQueries(btDbvtBroadphase& broadphase) : broadphase_(broadphase), sphere_(1.0f) {
    hits_.reserve(INITIAL_HIT_CAPACITY);
}

bool PhysicsQueries::Accepts(const ColliderProxy& collider) const {
    if (collider.shape.empty()) return false;
    if (collider.trigger && !hitTriggers_) return false;
    // The shift binds tighter than the and: with mask ~(1u << 2), layer 2 gives 0 and layer 3
    // gives 1.
    return (layerMask_ >> collider.collider->gameObject()->layer() & 1u) != 0;
}

template <class F>
void PhysicsQueries::ForEachCollider(const btCollisionObject& object, F visit) {
    if (const ColliderProxy* collider = ColliderProxy::Of(&object)) {
        if (Accepts(*collider)) visit(*collider);
    } else if (const BodyProxy* body = BodyProxy::Of(&object)) {
        for (const ColliderProxy* child : body->solids) {
            if (Accepts(*child)) visit(*child);
        }
    }
}

bool PhysicsQueries::SphereCast(const Vector3& origin, float radius, const Vector3& direction,
                                float maxDistance, uint32_t layerMask, bool hitTriggers, RaycastHit& hit) {
    hit = RaycastHit{};
    Vector3 dir = direction.normalized();
    float distance = Mathf::Min(maxDistance, MAX_CAST_DISTANCE);
    // Written as a negation so that a NaN distance is refused too. Past this point the ray has a
    // direction and a length, which the visitor needs.
    if (dir == Vector3::zero() || !(distance > 0.0f)) return false;
    radius = Mathf::Max(0.0f, radius);
    sphere_.setUnscaledRadius(radius);
    layerMask_ = layerMask;
    hitTriggers_ = hitTriggers;
    cast_ = Cast{};
    cast_.from = btTransform(btQuaternion::getIdentity(), ToBullet(origin));
    cast_.to = btTransform(btQuaternion::getIdentity(), ToBullet(origin + dir * distance));
    const btVector3 reach(radius, radius, radius);
    cast_.startMin = cast_.from.getOrigin() - reach;
    cast_.startMax = cast_.from.getOrigin() + reach;
    CastVisitor visitor(*this, cast_.from.getOrigin(), cast_.to.getOrigin());
    btVector3 extent(radius, radius, radius);
    // The ray runs along the path of the sphere's centre, so the boxes in the tree are tested as
    // if widened by the radius.
    broadphase_.rayTest(cast_.from.getOrigin(), cast_.to.getOrigin(), visitor, -extent, extent);
    if (!cast_.collider) return false;
    hit.point = FromBullet(cast_.point);
    hit.normal = FromBullet(cast_.normal.normalized());
    // The fraction is of the shortened distance: 0.25 of a cast of 8 is 2, and 0.001 of an endless
    // one is 100.
    hit.distance = static_cast<float>(cast_.fraction) * distance;
    hit.collider = cast_.collider->collider;
    return true;
}

void PhysicsQueries::VisitCast(const btCollisionObject& object) {
    ForEachCollider(object, [this](const ColliderProxy& collider) { CastAgainst(collider); });
}

void PhysicsQueries::CastAgainst(const ColliderProxy& collider) {
    const btTransform pose = collider.WorldTransform();
    const btCollisionShape& shape = *collider.shape.shape();
    // A sphere that starts inside a collider passes it over. Only colliders whose box meets the sphere's
    // starting box can hold it, and sweeping from inside would cost the library a penetration search.
    btVector3 min, max;
    shape.getAabb(pose, min, max);
    if (TestAabbAgainstAabb2(cast_.startMin, cast_.startMax, min, max) &&
        ShapeOverlap::Test(sphere_, cast_.from, shape, pose)) {
        return;
    }
    // Starting from the best fraction so far means only a nearer hit counts: after 0.6, a collider
    // at 0.4 replaces it and one at 0.7 does not.
    ClosestHit result(cast_.fraction, pose);
    // A solid of a rigid body has no object of its own, so the body's stands in; the shape and
    // pose passed along limit the sweep to this one collider.
    btCollisionObject* object = collider.objectPlaced ? collider.object.get() : collider.body->body.get();
    btCollisionWorld::objectQuerySingle(&sphere_, cast_.from, cast_.to, object, &shape, pose, result, 0);
    if (!result.hit) return;
    cast_.fraction = result.m_closestHitFraction;
    cast_.collider = &collider;
    cast_.point = result.point;
    cast_.normal = result.normal;
}

void PhysicsQueries::CollectOverlaps(const Vector3& center, float radius, uint32_t layerMask,
                                     bool hitTriggers) {
    radius = Mathf::Max(0.0f, radius);
    sphere_.setUnscaledRadius(radius);
    spherePose_ = btTransform(btQuaternion::getIdentity(), ToBullet(center));
    layerMask_ = layerMask;
    hitTriggers_ = hitTriggers;
    hits_.clear();
    OverlapVisitor visitor(*this);
    const btDbvtVolume volume = btDbvtVolume::FromCR(ToBullet(center), radius);
    // The broadphase keeps recently moved and settled objects in separate trees, and both have to
    // be searched.
    for (btDbvt& set : broadphase_.m_sets) set.collideTVNoStackAlloc(set.m_root, volume, stack_, visitor);
    // Sorted before the callers cut the list to their span: with 5 hits and room for 3, the three
    // with the lowest serials are returned, whatever order the trees gave.
    std::sort(hits_.begin(), hits_.end(),
              [](const ColliderProxy* a, const ColliderProxy* b) { return a->serial < b->serial; });
}

int PhysicsQueries::OverlapSphere(const Vector3& center, float radius, uint32_t layerMask, bool hitTriggers,
                                  std::span<Collider*> out) {
    CollectOverlaps(center, radius, layerMask, hitTriggers);
    const size_t count = std::min(hits_.size(), out.size());
    for (size_t i = 0; i < count; ++i) out[i] = hits_[i]->collider;
    return static_cast<int>(count);
}

int PhysicsQueries::OverlapSphere(const Vector3& center, float radius, uint32_t layerMask, bool hitTriggers,
                                  std::span<Ref<Collider>> out) {
    CollectOverlaps(center, radius, layerMask, hitTriggers);
    const size_t count = std::min(hits_.size(), out.size());
    for (size_t i = 0; i < count; ++i) out[i] = hits_[i]->collider;
    return static_cast<int>(count);
}

void PhysicsQueries::VisitOverlap(const btCollisionObject& object) {
    ForEachCollider(object, [this](const ColliderProxy& collider) { OverlapAgainst(collider); });
}

void PhysicsQueries::OverlapAgainst(const ColliderProxy& collider) {
    if (ShapeOverlap::Test(sphere_, spherePose_, *collider.shape.shape(), collider.WorldTransform())) {
        hits_.push_back(&collider);
    }
}

}  // namespace engine
