#pragma once

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>

#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace engine {

class Collider;
struct ColliderProxy;
struct RaycastHit;

// Sphere casts and sphere overlaps against the colliders in the broadphase. Each candidate collider is tested
// on its own (also the children of a rigid body's compound), so layer masks and the trigger switch apply
// per collider. After the first calls have sized the buffers, a query allocates nothing.
class PhysicsQueries {
public:
    explicit PhysicsQueries(btDbvtBroadphase& broadphase);

    // First hit of a sphere moved from origin along direction; colliders it overlaps at the start are
    // passed over.
    bool SphereCast(const Vector3& origin, float radius, const Vector3& direction, float maxDistance,
                    uint32_t layerMask, bool hitTriggers, RaycastHit& hit);
    // The colliders a sphere overlaps, in registration order; returns how many were written to out.
    int OverlapSphere(const Vector3& center, float radius, uint32_t layerMask, bool hitTriggers,
                      std::span<Collider*> out);
    int OverlapSphere(const Vector3& center, float radius, uint32_t layerMask, bool hitTriggers,
                      std::span<Ref<Collider>> out);

    // Every library object whose broadphase box meets the box from min to max, in tree order.
    template <class F>
    void ForEachObjectIn(const btVector3& min, const btVector3& max, F visit) {
        struct Visitor : btDbvt::ICollide {
            explicit Visitor(F& f) : f_(f) {}
            void Process(const btDbvtNode* leaf) override {
                const auto* proxy = static_cast<const btBroadphaseProxy*>(leaf->data);
                f_(*static_cast<const btCollisionObject*>(proxy->m_clientObject));
            }
            F& f_;
        } visitor(visit);
        const btDbvtVolume volume = btDbvtVolume::FromMM(min, max);
        for (btDbvt& set : broadphase_.m_sets) set.collideTVNoStackAlloc(set.m_root, volume, stack_, visitor);
    }

    // For the broadphase visitors.
    void VisitCast(const btCollisionObject& object);
    void VisitOverlap(const btCollisionObject& object);

private:
    struct Cast {
        btTransform from = btTransform::getIdentity();
        btTransform to = btTransform::getIdentity();
        btVector3 startMin{0, 0, 0};  // the box around the sphere where it starts
        btVector3 startMax{0, 0, 0};
        btScalar fraction = 1;
        const ColliderProxy* collider = nullptr;
        btVector3 point{0, 0, 0};
        btVector3 normal{0, 0, 0};
    };

    // Fills hits_ with the overlapping colliders in registration order.
    void CollectOverlaps(const Vector3& center, float radius, uint32_t layerMask, bool hitTriggers);
    bool Accepts(const ColliderProxy& collider) const;
    void CastAgainst(const ColliderProxy& collider);
    void OverlapAgainst(const ColliderProxy& collider);
    template <class F>
    void ForEachCollider(const btCollisionObject& object, F visit);

    btDbvtBroadphase& broadphase_;
    btSphereShape sphere_;
    btTransform spherePose_;
    btNodeStack stack_;
    std::vector<const ColliderProxy*> hits_;
    uint32_t layerMask_ = 0;
    bool hitTriggers_ = false;
    Cast cast_;
};

}  // namespace engine
