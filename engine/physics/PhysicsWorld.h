#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/RuntimeSystem.h"
#include "engine/math/Bounds.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/CollisionFilter.h"
#include "engine/physics/TriggerTracker.h"

class btBroadphaseInterface;
class btCollisionObject;
class btDbvtBroadphase;
class btDefaultCollisionConfiguration;
class btDiscreteDynamicsWorld;
class btSequentialImpulseConstraintSolver;
class btTransform;

namespace engine {

class Collider;
class PairCacheFilter;
class PhysicsDispatcher;
class PhysicsQueries;
class Rigidbody;
struct BodyProxy;
struct ColliderProxy;
struct RaycastHit;
struct WorldPose;

// The runtime's physics: the library's world, the enabled colliders and rigid bodies in registration order,
// and the fixed step. Each step pushes moved transforms to the library, advances it by exactly one step,
// brings dynamic bodies back to their transforms, then reports trigger enters and exits. Made by the first
// collider or rigid body that is enabled (or the first physics query).
class PhysicsWorld : public RuntimeSystem {
public:
    static constexpr float DEFAULT_GRAVITY_Y = -9.81f;

    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The current runtime's world, made on first use; Find gives null instead of making one.
    static PhysicsWorld& Get();
    static PhysicsWorld* Find();

    void OnFixedStep(float dt) override;
    // Makes every moved transform count at once, for queries before the next step.
    void SyncTransforms();

    Vector3 gravity() const { return gravity_; }
    void SetGravity(const Vector3& gravity);
    bool queriesHitTriggers() const { return queriesHitTriggers_; }
    void SetQueriesHitTriggers(bool hit) { queriesHitTriggers_ = hit; }
    CollisionFilter& filter() { return filter_; }

    bool SphereCast(const Vector3& origin, float radius, const Vector3& direction, float maxDistance,
                    uint32_t layerMask, bool hitTriggers, RaycastHit& hit);
    int OverlapSphere(const Vector3& center, float radius, uint32_t layerMask, bool hitTriggers,
                      std::span<Collider*> out);
    int OverlapSphere(const Vector3& center, float radius, uint32_t layerMask, bool hitTriggers,
                      std::span<Ref<Collider>> out);

    // Called by the components.
    void AddCollider(Collider& collider);
    void RemoveCollider(Collider& collider);
    void RefreshCollider(Collider& collider);
    Bounds BoundsOf(const Collider& collider) const;
    void AddBody(Rigidbody& rigidbody);
    void RemoveBody(Rigidbody& rigidbody);
    void RefreshBody(Rigidbody& rigidbody);
    // An ignore of the collider's changed: its trigger pairs are looked at again.
    void FilterChanged(Collider& collider);
    void TeleportBody(Rigidbody& rigidbody, const Vector3& position, const Quaternion& rotation);
    void SetBodyTarget(Rigidbody& rigidbody, const Vector3& position, const Quaternion& rotation);

    int colliderCount() const { return static_cast<int>(colliders_.size()); }
    int bodyCount() const { return static_cast<int>(bodies_.size()); }
    size_t triggerPairCount() const { return triggers_.insideCount(); }

private:
    // Queues a collider for the next trigger pass.
    void MarkChanged(ColliderProxy& proxy);
    // A collider whose object changed layer looks for trigger partners again.
    void NoteLayer(ColliderProxy& proxy, int layer);
    static WorldPose PoseOf(const ColliderProxy& proxy, const BodyProxy& body);
    static int LayerOf(const ColliderProxy& proxy, int bodyLayer);
    BodyProxy* BodyFor(const Collider& collider) const;
    // Place and Unplace leave the body's compound to RebuildBody; they return the body whose solids changed.
    BodyProxy* Place(ColliderProxy& proxy, BodyProxy* body);
    BodyProxy* Unplace(ColliderProxy& proxy);
    void AddOwnObject(ColliderProxy& proxy);
    void RemoveOwnObject(ColliderProxy& proxy);
    void RebuildBody(BodyProxy& body);
    void ConfigureBody(BodyProxy& body);
    void ClaimColliders(BodyProxy& body);
    static void ResetBody(BodyProxy& body);
    btTransform ChildLocal(const WorldPose& bodyPose, const BodyProxy& body,
                           const ColliderProxy& child) const;
    void WakeTouching(btCollisionObject& object);
    void MarkAttachedChanged(BodyProxy& body);

    void SyncBody(BodyProxy& body);
    // Neither the body's transforms nor those of its colliders changed since it was last read.
    static bool Unmoved(const BodyProxy& body);
    void SyncBodyPose(BodyProxy& body);
    void SyncOwnObject(ColliderProxy& proxy, const WorldPose& pose);
    void FlushReshapes();
    void ApplyTargets();
    void PullBodies();
    void UpdateTriggers();
    void ScanAround(const ColliderProxy& proxy);
    void ConsiderTriggerPair(const ColliderProxy& a, const ColliderProxy& b);

    // Declared in the order the library needs them to outlive each other.
    std::unique_ptr<btDefaultCollisionConfiguration> configuration_;
    CollisionFilter filter_;
    std::unique_ptr<PairCacheFilter> pairFilter_;
    std::unique_ptr<PhysicsDispatcher> dispatcher_;
    std::unique_ptr<btDbvtBroadphase> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;
    std::unique_ptr<PhysicsQueries> queries_;
    TriggerTracker triggers_;
    // The registered states, in registration order; the components own them.
    std::vector<ColliderProxy*> colliders_;
    std::vector<BodyProxy*> bodies_;
    std::vector<ColliderProxy*> reshape_;
    uint64_t nextSerial_ = 1;
    std::vector<ColliderProxy*> statics_;  // colliders without a rigid body, in registration order
    std::vector<ColliderProxy*> changed_;  // queued for the next trigger pass
    // Scratch lists of bodies coming and going, kept so that toggling objects allocates nothing once warm.
    std::vector<Collider*> foundColliders_;
    std::vector<ColliderProxy*> moving_;
    std::vector<BodyProxy*> rebuilt_;
    uint64_t filterRevision_ = 0;
    Vector3 gravity_ = Vector3(0.0f, DEFAULT_GRAVITY_Y, 0.0f);
    bool queriesHitTriggers_ = true;
};

}  // namespace engine
