/*
 * Keeps the physics library's world in step with the game objects and carries out each fixed step.
 * Transforms are first copied into the library, kinematic targets applied and one step simulated;
 * then moved bodies are written back to their transforms and trigger overlaps worked out. Solid
 * colliders under a rigid body become children of its compound shape, while triggers and static
 * colliders get a library object of their own. Place and Unplace do this sorting, and a body they
 * return has to be rebuilt afterwards. Colliders whose pose, layer, shape or filter changed gather
 * in changed_, and only these look for new trigger partners.
 */
#include "engine/physics/PhysicsWorld.h"

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <BulletCollision/CollisionDispatch/btDefaultCollisionConfiguration.h>
#include <BulletDynamics/ConstraintSolver/btSequentialImpulseConstraintSolver.h>
#include <BulletDynamics/Dynamics/btDiscreteDynamicsWorld.h>

#include <algorithm>
#include <cmath>
#include <new>

#include "engine/core/Collections.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/physics/BodyProxy.h"
#include "engine/physics/BulletAllocation.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ColliderProxy.h"
#include "engine/physics/PairCacheFilter.h"
#include "engine/physics/PhysicsDispatcher.h"
#include "engine/physics/PhysicsQueries.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/ShapeOverlap.h"
#include "engine/physics/WorldPose.h"

namespace engine {
namespace {

// Group and mask bits are not used: the pair cache filter decides which pairs exist.
constexpr int ALL_GROUPS = -1;

btTransform ColliderPose(const WorldPose& pose, const Vector3& center) {
    return ToBullet(pose.TransformPoint(center), pose.rotation);
}

// The library's damping keeps (1 - d)^dt of the velocity per step; drag keeps 1 / (1 + drag * dt).
btScalar DampingFor(float drag, float dt) {
    if (drag <= 0.0f || dt <= 0.0f) return 0;
    // With drag 1 and dt 0.02 a step keeps 1 / 1.02, about 0.980; raised to the power 50 that is
    // about 0.372, so the damping is about 0.628, and 0.372^0.02 gives the 0.980 back.
    return Mathf::Clamp01(1.0f - std::pow(1.0f / (1.0f + drag * dt), 1.0f / dt));
}

// Keeps the list in ascending serial order, so a refreshed collider returns to its old place while
// one added anew, with a higher serial, goes to the end.
void InsertBySerial(std::vector<ColliderProxy*>& list, ColliderProxy* proxy) {
    auto at = std::upper_bound(
        list.begin(), list.end(), proxy,
        [](const ColliderProxy* a, const ColliderProxy* b) { return a->serial < b->serial; });
    list.insert(at, proxy);
}

void RemoveChildren(btCompoundShape& compound) {
    while (compound.getNumChildShapes() > 0)
        compound.removeChildShapeByIndex(compound.getNumChildShapes() - 1);
}

// A kept compound left as a new one is: no children (which may go before it is used again) and no box.
void EmptyCompound(btCompoundShape& compound) {
    RemoveChildren(compound);
    compound.recalculateLocalAabb();
}

// Sets the previous pose along with the current one, so the library sees no movement between them
// and derives no velocity from a jump. ApplyTargets sets only the current pose, for the opposite
// effect.
void SetPose(btCollisionObject& object, const btTransform& pose) {
    object.setWorldTransform(pose);
    object.setInterpolationWorldTransform(pose);
}

}  // namespace

// The library's world keeps plain pointers to the dispatcher, broadphase and solver, so these are
// made before it and must outlive it. The pair filter is in place before the first object is
// added, because pairs already in the cache are not asked again.
PhysicsWorld::PhysicsWorld() {
    RouteBulletAllocations();
    configuration_ = std::make_unique<btDefaultCollisionConfiguration>();
    pairFilter_ = std::make_unique<PairCacheFilter>();
    dispatcher_ = std::make_unique<PhysicsDispatcher>(configuration_.get(), filter_);
    broadphase_ = std::make_unique<btDbvtBroadphase>();
    broadphase_->getOverlappingPairCache()->setOverlapFilterCallback(pairFilter_.get());
    solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
    world_ = std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                       configuration_.get());
    world_->setGravity(ToBullet(gravity_));
    // Static objects keep their boxes until we move them; refreshing all each step would churn the tree.
    world_->setForceUpdateAllAabbs(false);
    queries_ = std::make_unique<PhysicsQueries>(*broadphase_);
}

PhysicsWorld::~PhysicsWorld() {
    // The states stay with their components, out of the library's world, for a world made later.
    for (ColliderProxy* proxy : colliders_) {
        if (proxy->objectPlaced) world_->removeCollisionObject(proxy->object.get());
        proxy->objectPlaced = false;
        proxy->queued = false;
        proxy->body = nullptr;
        proxy->childIndex = -1;
        proxy->collider->proxy_ = nullptr;
    }
    for (BodyProxy* body : bodies_) {
        if (body->inWorld) world_->removeRigidBody(body->body.get());
        body->inWorld = false;
        body->solids.clear();
        body->triggers.clear();
        EmptyCompound(*body->compound);
        body->rigidbody->proxy_ = nullptr;
    }
    bodies_.clear();
    colliders_.clear();
}

PhysicsWorld& PhysicsWorld::Get() {
    return Runtime::Current().GetOrAddSystem<PhysicsWorld>();
}

PhysicsWorld* PhysicsWorld::Find() {
    return Runtime::HasCurrent() ? Runtime::Current().GetSystem<PhysicsWorld>() : nullptr;
}

void PhysicsWorld::SetGravity(const Vector3& gravity) {
    gravity_ = gravity;
    world_->setGravity(ToBullet(gravity));
    // Bodies carry the flag that shuts out the world's gravity, so each dynamic body that uses
    // gravity is given the new value by hand.
    for (auto& body : bodies_) {
        if (body->rigidbody->useGravity() && body->dynamic()) body->body->setGravity(ToBullet(gravity));
    }
}

// ---- The step ----

void PhysicsWorld::OnFixedStep(float dt) {
    // The order matters: targets go in after the sync, which leaves the library pose of a body
    // with a target alone, and triggers are looked for last, at the poses the step produced.
    SyncTransforms();
    ApplyTargets();
    // With a substep limit of zero the library takes one step of exactly dt and carries no rest
    // over to the next call.
    world_->stepSimulation(dt, 0, dt);
    PullBodies();
    UpdateTriggers();
}

void PhysicsWorld::SyncTransforms() {
    // Attached triggers go with their bodies, which have read the transform they most often share.
    for (auto& body : bodies_) SyncBody(*body);
    for (ColliderProxy* proxy : statics_) {
        const GameObject& go = *proxy->collider->gameObject();
        const Transform& transform = *go.transform();
        // Most statics never move: rail walls, floors and steps cost a walk up their parents.
        if (transform.hierarchyStamp() <= proxy->syncedAt) continue;
        proxy->syncedAt = Transform::changeClock();
        NoteLayer(*proxy, go.layer());
        SyncOwnObject(*proxy, WorldPose::Of(transform));
    }
    FlushReshapes();
}

void PhysicsWorld::MarkChanged(ColliderProxy& proxy) {
    // The flag keeps a collider in changed_ only once, however many reasons it has to be there;
    // UpdateTriggers clears it after its scans.
    if (proxy.queued) return;
    proxy.queued = true;
    changed_.push_back(&proxy);
}

void PhysicsWorld::NoteLayer(ColliderProxy& proxy, int layer) {
    if (layer == proxy.layer) return;
    proxy.layer = layer;
    MarkChanged(proxy);
}

WorldPose PhysicsWorld::PoseOf(const ColliderProxy& proxy, const BodyProxy& body) {
    return proxy.onBodyObject ? body.pose : WorldPose::Of(*proxy.collider->transform());
}

int PhysicsWorld::LayerOf(const ColliderProxy& proxy, int bodyLayer) {
    return proxy.onBodyObject ? bodyLayer : proxy.collider->gameObject()->layer();
}

void PhysicsWorld::FilterChanged(Collider& collider) {
    if (collider.proxy_) MarkChanged(*collider.proxy_);
}

// A resting kinematic body was read once when it came to rest and has not moved since.
void PhysicsWorld::SyncBody(BodyProxy& body) {
    if (body.restSynced) return;
    if (body.hasTarget || !Unmoved(body)) {
        SyncBodyPose(body);
        body.syncedAt = Transform::changeClock();
    }
    const Rigidbody& rigidbody = *body.rigidbody;
    // Once this is true SyncBody returns at once until the flag is cleared, so a body with a
    // target still to reach must not set it.
    body.restSynced = rigidbody.isResting() && rigidbody.isKinematic() && !body.hasTarget;
}

bool PhysicsWorld::Unmoved(const BodyProxy& body) {
    if (body.syncedAt == 0) return false;
    if (body.rigidbody->transform()->hierarchyStamp() > body.syncedAt) return false;
    auto moved = [&body](const ColliderProxy* child) {
        return !child->onBodyObject && child->collider->transform()->hierarchyStamp() > body.syncedAt;
    };
    return std::none_of(body.solids.begin(), body.solids.end(), moved) &&
           std::none_of(body.triggers.begin(), body.triggers.end(), moved);
}

void PhysicsWorld::SyncBodyPose(BodyProxy& body) {
    // Colliders on the body's own object share its pose and layer: read once.
    const GameObject& go = *body.rigidbody->gameObject();
    const WorldPose pose = WorldPose::Of(*go.transform());
    const int layer = go.layer();
    // A body with a target keeps its library pose, from which the step derives the velocity
    // towards the target. Otherwise a changed transform is a teleport, and a dynamic body is woken
    // so that it reacts to its new place.
    if (!body.hasTarget && !pose.SamePlacement(body.pose)) {
        SetPose(*body.body, ToBullet(pose.position, pose.rotation));
        if (body.inWorld) {
            world_->updateSingleAabb(body.body.get());
            if (body.dynamic()) body.body->activate();
        }
        MarkAttachedChanged(body);
    }
    body.pose = pose;
    bool childrenMoved = false;
    for (ColliderProxy* child : body.solids) {
        NoteLayer(*child, LayerOf(*child, layer));
        const WorldPose childPose = PoseOf(*child, body);
        if (!(childPose.scale == child->shapeScale)) {
            // A new scale needs a new shape. RefreshCollider would take the child out of the list
            // this loop is walking, so it waits for FlushReshapes.
            reshape_.push_back(child);
            continue;
        }
        child->pose = childPose;
        const btTransform local = ChildLocal(pose, body, *child);
        // The comparison is exact, so a child whose local pose comes out the same leaves the
        // compound untouched.
        if (local == child->local) continue;
        child->local = local;
        // The false puts off the compound's box, which is recalculated once after the loop for all
        // moved children.
        body.compound->updateChildTransform(child->childIndex, local, false);
        MarkChanged(*child);
        childrenMoved = true;
    }
    for (ColliderProxy* trigger : body.triggers) {
        NoteLayer(*trigger, LayerOf(*trigger, layer));
        SyncOwnObject(*trigger, PoseOf(*trigger, body));
    }
    if (!childrenMoved) return;
    body.compound->recalculateLocalAabb();
    if (body.inWorld) world_->updateSingleAabb(body.body.get());
}

void PhysicsWorld::SyncOwnObject(ColliderProxy& proxy, const WorldPose& pose) {
    if (!(pose.scale == proxy.shapeScale)) {
        reshape_.push_back(&proxy);
        return;
    }
    if (pose.SamePlacement(proxy.pose)) return;
    proxy.pose = pose;
    SetPose(*proxy.object, ColliderPose(pose, proxy.collider->shapeCenter()));
    world_->updateSingleAabb(proxy.object.get());
    MarkChanged(proxy);
}

// Runs after the loops over statics_, solids and triggers have ended, because a refresh removes
// the proxy from such a list and inserts it again.
void PhysicsWorld::FlushReshapes() {
    while (!reshape_.empty()) {
        ColliderProxy* proxy = reshape_.back();
        reshape_.pop_back();
        RefreshCollider(*proxy->collider);
    }
}

void PhysicsWorld::ApplyTargets() {
    for (auto& body : bodies_) {
        if (!body->hasTarget) continue;
        // Only the current pose moves: the library takes the kinematic velocity from the previous one.
        body->body->setWorldTransform(body->target);
        world_->updateSingleAabb(body->body.get());
    }
}

void PhysicsWorld::PullBodies() {
    for (auto& owned : bodies_) {
        BodyProxy& body = *owned;
        const bool moved = body.inWorld && (body.hasTarget || (body.dynamic() && body.body->isActive()));
        body.hasTarget = false;
        if (!moved) continue;
        const btTransform& pose = body.body->getWorldTransform();
        const Vector3 position = FromBullet(pose.getOrigin());
        const Quaternion rotation = FromBullet(pose.getRotation());
        // A body awake but at rest stays as it is, and its colliders need not look for triggers again.
        if (position == body.pose.position && rotation == body.pose.rotation) continue;
        Transform& transform = *body.rigidbody->transform();
        transform.SetPositionAndRotation(position, rotation);
        // Read back from the transform, not copied from the library, so that the next sync
        // compares like with like and does not take rounding for a teleport.
        body.pose = WorldPose::Of(transform);
        world_->updateSingleAabb(body.body.get());
        MarkAttachedChanged(body);
        for (ColliderProxy* trigger : body.triggers) SyncOwnObject(*trigger, PoseOf(*trigger, body));
    }
    FlushReshapes();
}

void PhysicsWorld::MarkAttachedChanged(BodyProxy& body) {
    for (ColliderProxy* child : body.solids) MarkChanged(*child);
    for (ColliderProxy* trigger : body.triggers) MarkChanged(*trigger);
}

// ---- Triggers ----

// Only colliders that moved, changed or came since the last pass look for trigger partners, in the
// broadphase around them; a pair inside a trigger whose sides both stayed put keeps its overlap. Sleeping
// bricks on a static floor cost nothing, step after step.
void PhysicsWorld::UpdateTriggers() {
    // A change of the layer matrix can allow or forbid pairs among colliders that never moved, so
    // all are queued once.
    if (filter_.revision() != filterRevision_) {
        filterRevision_ = filter_.revision();
        for (auto& proxy : colliders_) MarkChanged(*proxy);
    }
    triggers_.BeginPass();
    // Every change the filter's answer can follow (a layer, an ignore, the matrix) queues what it touches.
    triggers_.KeepInside(
        [](const Collider& a, const Collider& b) { return !a.proxy_->queued && !b.proxy_->queued; });
    for (ColliderProxy* proxy : changed_) ScanAround(*proxy);
    // The flags stay set until all scans are done, because ScanAround reads the other side's flag
    // to decide who tests a pair. Cleared one by one, they would let a pair of two queued
    // colliders be tested twice.
    for (ColliderProxy* proxy : changed_) proxy->queued = false;
    changed_.clear();
    triggers_.EndPass();
    // Comes after the list is cleared, so whatever is queued during delivery is kept for the next
    // pass.
    triggers_.Deliver();
}

void PhysicsWorld::ScanAround(const ColliderProxy& proxy) {
    if (proxy.shape.empty()) return;
    btVector3 min, max;
    proxy.shape.shape()->getAabb(proxy.WorldTransform(), min, max);
    // Two queued colliders find each other; the one registered first tests the pair.
    auto consider = [this, &proxy](const ColliderProxy& other) {
        // With serials 3 and 7 both queued, the scan of 7 skips 3 and the scan of 3 tests the
        // pair; if only 7 is queued, it tests 3 itself.
        if (&other == &proxy || (other.queued && other.serial < proxy.serial)) return;
        ConsiderTriggerPair(proxy, other);
    };
    queries_->ForEachObjectIn(min, max, [&proxy, &consider](const btCollisionObject& object) {
        // Static solids and triggers are objects of their own. A body's object stands for all its
        // solids and matters only to a trigger, since two solids never make a trigger pair.
        if (const ColliderProxy* other = ColliderProxy::Of(&object)) {
            consider(*other);
        } else if (const BodyProxy* body = BodyProxy::Of(&object); body && proxy.trigger) {
            for (const ColliderProxy* child : body->solids) consider(*child);
        }
    });
}

void PhysicsWorld::ConsiderTriggerPair(const ColliderProxy& a, const ColliderProxy& b) {
    // A trigger pair needs a trigger, a rigid body on at least one side, and two sides that do not
    // share a body. These cheap checks and the filter come before the exact shape test.
    if (!a.trigger && !b.trigger) return;
    if (!a.body && !b.body) return;
    if (a.body && a.body == b.body) return;
    if (!filter_.Collide(*a.collider, *b.collider)) return;
    if (ShapeOverlap::Test(*a.shape.shape(), a.WorldTransform(), *b.shape.shape(), b.WorldTransform())) {
        triggers_.Add(a, b);
    }
}

// ---- Queries ----

bool PhysicsWorld::SphereCast(const Vector3& origin, float radius, const Vector3& direction,
                              float maxDistance, uint32_t layerMask, bool hitTriggers, RaycastHit& hit) {
    return queries_->SphereCast(origin, radius, direction, maxDistance, layerMask, hitTriggers, hit);
}

int PhysicsWorld::OverlapSphere(const Vector3& center, float radius, uint32_t layerMask, bool hitTriggers,
                                std::span<Collider*> out) {
    return queries_->OverlapSphere(center, radius, layerMask, hitTriggers, out);
}

int PhysicsWorld::OverlapSphere(const Vector3& center, float radius, uint32_t layerMask, bool hitTriggers,
                                std::span<Ref<Collider>> out) {
    return queries_->OverlapSphere(center, radius, layerMask, hitTriggers, out);
}

Bounds PhysicsWorld::BoundsOf(const Collider& collider) const {
    const ColliderProxy* proxy = collider.proxy_;
    if (!proxy || proxy->shape.empty()) return Bounds(collider.transform()->position(), Vector3::zero());
    btVector3 min, max;
    proxy->shape.shape()->getAabb(proxy->WorldTransform(), min, max);
    Bounds bounds;
    bounds.SetMinMax(FromBullet(min), FromBullet(max));
    return bounds;
}

// ---- Colliders ----

void PhysicsWorld::AddCollider(Collider& collider) {
    if (collider.proxy_) return;
    // The state is made once and kept by the collider, so enabling it again reuses its shape and
    // library object.
    if (!collider.state_) collider.state_ = std::make_unique<ColliderProxy>();
    ColliderProxy& proxy = *collider.state_;
    proxy.collider = &collider;
    // A new serial each time: trigger pairs of the collider's earlier stay must not match this one.
    proxy.serial = nextSerial_++;
    collider.proxy_ = &proxy;
    colliders_.push_back(&proxy);
    if (BodyProxy* changed = Place(proxy, BodyFor(collider))) RebuildBody(*changed);
}

void PhysicsWorld::RemoveCollider(Collider& collider) {
    ColliderProxy* proxy = collider.proxy_;
    if (!proxy) return;
    triggers_.Forget(proxy->serial);
    // changed_ holds plain pointers, so a proxy leaving now must not be met by the next
    // UpdateTriggers.
    if (proxy->queued) std::erase(changed_, proxy);
    proxy->queued = false;
    if (BodyProxy* changed = Unplace(*proxy)) RebuildBody(*changed);
    collider.proxy_ = nullptr;
    std::erase(colliders_, proxy);
}

void PhysicsWorld::RefreshCollider(Collider& collider) {
    ColliderProxy* proxy = collider.proxy_;
    if (!proxy) return;
    // Taking the proxy out and placing it again covers a new shape, trigger flag or owner alike. A
    // solid that stays with its body causes one rebuild, one that goes from body to body causes
    // two.
    BodyProxy* before = Unplace(*proxy);
    BodyProxy* after = Place(*proxy, BodyFor(collider));
    if (before && before != after) RebuildBody(*before);
    if (after) RebuildBody(*after);
}

BodyProxy* PhysicsWorld::BodyFor(const Collider& collider) const {
    if (!collider.canMoveWithRigidbody()) return nullptr;
    // The nearest registered rigid body wins, from the collider's own object upwards; one without
    // a proxy is passed over.
    for (const GameObject* go = collider.gameObject(); go; go = go->parentObject()) {
        for (const auto& component : go->components()) {
            auto* rigidbody = dynamic_cast<Rigidbody*>(component.get());
            if (rigidbody && rigidbody->proxy_) return rigidbody->proxy_;
        }
    }
    return nullptr;
}

// Reads everything about the collider afresh and files it as a static object, an attached trigger
// or a solid of the body. Returns the body whose compound must be rebuilt, or null. The proxy must
// already be out of the lists and the library's world, as Unplace leaves it.
BodyProxy* PhysicsWorld::Place(ColliderProxy& proxy, BodyProxy* body) {
    Collider& collider = *proxy.collider;
    MarkChanged(proxy);
    proxy.layer = collider.gameObject()->layer();
    proxy.pose = WorldPose::Of(*collider.transform());
    proxy.syncedAt = Transform::changeClock();
    proxy.shapeScale = proxy.pose.scale;
    collider.BuildShape(proxy.shape, proxy.shapeScale);
    proxy.trigger = collider.isTrigger();
    proxy.body = nullptr;
    proxy.onBodyObject = false;
    proxy.childIndex = -1;
    // A collider without a shape joins no body and no list that is synced, so it stays out of the
    // library until it is placed again.
    if (proxy.shape.empty()) return nullptr;
    proxy.body = body;
    proxy.onBodyObject = body && collider.gameObject() == body->rigidbody->gameObject();
    if (body) body->Unsettle();
    if (body && !proxy.trigger) {
        InsertBySerial(body->solids, &proxy);
        return body;
    }
    if (body) InsertBySerial(body->triggers, &proxy);
    AddOwnObject(proxy);
    return nullptr;
}

// Undoes Place. objectPlaced tells the two cases apart: an own object is taken from the world,
// otherwise the proxy sat among the solids, and the compound of the returned body still lists its
// shape until RebuildBody runs.
BodyProxy* PhysicsWorld::Unplace(ColliderProxy& proxy) {
    BodyProxy* body = proxy.body;
    BodyProxy* changed = nullptr;
    if (body) body->Unsettle();
    if (proxy.objectPlaced) {
        RemoveOwnObject(proxy);
        if (body) std::erase(body->triggers, &proxy);
    } else if (body) {
        std::erase(body->solids, &proxy);
        changed = body;
    }
    proxy.body = nullptr;
    proxy.childIndex = -1;
    return changed;
}

void PhysicsWorld::AddOwnObject(ColliderProxy& proxy) {
    if (!proxy.object) proxy.object = std::make_unique<btCollisionObject>();
    btCollisionObject* object = proxy.object.get();
    object->setCollisionShape(proxy.shape.shape());
    SetPose(*object, ColliderPose(proxy.pose, proxy.collider->shapeCenter()));
    // A trigger on a body is moved along with it and so is kinematic; an unattached collider is
    // static.
    int flags = proxy.body ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    if (proxy.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    object->setCollisionFlags(flags);
    object->setUserPointer(&proxy);
    object->setUserIndex(ColliderProxy::KIND);
    // Never simulated: we move these ourselves and refresh their boxes when we do.
    object->forceActivationState(ISLAND_SLEEPING);
    object->setDeactivationTime(0);
    world_->addCollisionObject(object, ALL_GROUPS, ALL_GROUPS);
    proxy.objectPlaced = true;
    if (!proxy.body) InsertBySerial(statics_, &proxy);
}

void PhysicsWorld::RemoveOwnObject(ColliderProxy& proxy) {
    if (!proxy.objectPlaced) return;
    if (!proxy.body) std::erase(statics_, &proxy);
    // Has to come before the removal, which also deletes the pairs it searches. Triggers have no
    // cached pairs, as the pair filter refuses them.
    if (!proxy.trigger) WakeTouching(*proxy.object);
    world_->removeCollisionObject(proxy.object.get());
    proxy.objectPlaced = false;
}

void PhysicsWorld::WakeTouching(btCollisionObject& object) {
    const btBroadphaseProxy* handle = object.getBroadphaseHandle();
    if (!handle) return;
    btBroadphasePairArray& pairs = broadphase_->getOverlappingPairCache()->getOverlappingPairArray();
    // Walks the whole pair cache. A pair means overlapping boxes, so a sleeping body that is
    // merely close is woken too. For a plain collision object upcast gives null, which leaves
    // static colliders out.
    for (int i = 0; i < pairs.size(); ++i) {
        const btBroadphasePair& pair = pairs[i];
        if (pair.m_pProxy0 != handle && pair.m_pProxy1 != handle) continue;
        btBroadphaseProxy* other = pair.m_pProxy0 == handle ? pair.m_pProxy1 : pair.m_pProxy0;
        auto* body = btRigidBody::upcast(static_cast<btCollisionObject*>(other->m_clientObject));
        if (body && !body->isStaticOrKinematicObject()) body->activate();
    }
}

// ---- Rigid bodies ----

void PhysicsWorld::AddBody(Rigidbody& rigidbody) {
    if (rigidbody.proxy_) return;
    if (!rigidbody.state_) {
        rigidbody.state_ = std::make_unique<BodyProxy>();
        rigidbody.state_->empty = std::make_unique<btEmptyShape>();
        rigidbody.state_->compound = std::make_unique<btCompoundShape>(false);
    }
    BodyProxy& body = *rigidbody.state_;
    body.rigidbody = &rigidbody;
    body.Unsettle();
    body.serial = nextSerial_++;
    body.pose = WorldPose::Of(*rigidbody.transform());
    body.hasTarget = false;
    // Done before the settings below, since building the body again wipes its pose, user pointer,
    // flags and velocities.
    ResetBody(body);
    SetPose(*body.body, ToBullet(body.pose.position, body.pose.rotation));
    body.body->setUserPointer(&body);
    body.body->setUserIndex(BodyProxy::KIND);
    // Without this flag the library would overwrite a dynamic body's own gravity with the world's
    // when it is added, even if the body uses none.
    body.body->setFlags(body.body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    body.body->setLinearVelocity(ToBullet(rigidbody.velocity_));
    body.body->setAngularVelocity(ToBullet(rigidbody.angularVelocity_));
    rigidbody.proxy_ = &body;
    bodies_.push_back(&body);
    // Needs proxy_ set, because BodyFor finds only bodies with a proxy.
    ClaimColliders(body);
    RebuildBody(body);
}

void PhysicsWorld::ResetBody(BodyProxy& body) {
    // A body back from the pool starts as a new one would; built again in place, it keeps its memory.
    btRigidBody::btRigidBodyConstructionInfo info(body.rigidbody->mass(), nullptr, body.empty.get());
    if (body.body) {
        body.body->~btRigidBody();
        new (body.body.get()) btRigidBody(info);
    } else {
        body.body = std::make_unique<btRigidBody>(info);
    }
}

void PhysicsWorld::ClaimColliders(BodyProxy& body) {
    std::vector<ColliderProxy*>& claimed = moving_;
    claimed.clear();
    foundColliders_.clear();
    body.rigidbody->gameObject()->GetComponentsInChildren<Collider>(true, foundColliders_);
    for (Collider* collider : foundColliders_) {
        // BodyFor settles nesting: a collider with another registered body nearer to it stays with
        // that one.
        if (collider->proxy_ && collider->proxy_->body != &body && BodyFor(*collider) == &body) {
            claimed.push_back(collider->proxy_);
        }
    }
    std::sort(claimed.begin(), claimed.end(), [](auto* a, auto* b) { return a->serial < b->serial; });
    for (ColliderProxy* proxy : claimed) {
        if (BodyProxy* previous = Unplace(*proxy)) RebuildBody(*previous);
        // The returned body is not rebuilt here, as AddBody does so once after all claims.
        Place(*proxy, &body);
    }
}

void PhysicsWorld::RemoveBody(Rigidbody& rigidbody) {
    BodyProxy* body = rigidbody.proxy_;
    if (!body) return;
    rigidbody.velocity_ = FromBullet(body->body->getLinearVelocity());
    rigidbody.angularVelocity_ = FromBullet(body->body->getAngularVelocity());
    if (body->inWorld) {
        WakeTouching(*body->body);
        world_->removeRigidBody(body->body.get());
        body->inWorld = false;
    }
    // Cleared before the colliders are placed again, so BodyFor passes this body over and finds
    // the next one up, or none.
    rigidbody.proxy_ = nullptr;
    std::vector<ColliderProxy*>& attached = moving_;
    attached.assign(body->solids.begin(), body->solids.end());
    attached.insert(attached.end(), body->triggers.begin(), body->triggers.end());
    std::sort(attached.begin(), attached.end(), [](auto* a, auto* b) { return a->serial < b->serial; });
    body->solids.clear();
    body->triggers.clear();
    for (ColliderProxy* proxy : attached) {
        RemoveOwnObject(*proxy);
        proxy->body = nullptr;
        proxy->childIndex = -1;
    }
    std::vector<BodyProxy*>& changed = rebuilt_;
    changed.clear();
    for (ColliderProxy* proxy : attached) {
        BodyProxy* next = Place(*proxy, BodyFor(*proxy->collider));
        if (next) Collections::AddUnique(changed, next);
    }
    for (BodyProxy* next : changed) RebuildBody(*next);
    EmptyCompound(*body->compound);
    std::erase(bodies_, body);
}

void PhysicsWorld::RefreshBody(Rigidbody& rigidbody) {
    if (rigidbody.proxy_) RebuildBody(*rigidbody.proxy_);
}

void PhysicsWorld::RebuildBody(BodyProxy& body) {
    body.Unsettle();
    // Shape, mass and kinematic changes only take in the library on a body that is out of the world.
    if (body.inWorld) {
        world_->removeRigidBody(body.body.get());
        body.inWorld = false;
    }
    btCompoundShape& compound = *body.compound;
    RemoveChildren(compound);
    const WorldPose bodyPose = WorldPose::Of(*body.rigidbody->transform());
    for (size_t i = 0; i < body.solids.size(); ++i) {
        ColliderProxy& child = *body.solids[i];
        // Children are added in this order to an emptied compound, so the list position is also
        // the index SyncBodyPose later passes to updateChildTransform.
        child.childIndex = static_cast<int>(i);
        child.pose = WorldPose::Of(*child.collider->transform());
        child.local = ChildLocal(bodyPose, body, child);
        MarkChanged(child);
        compound.addChildShape(child.local, child.shape.shape());
    }
    body.body->setCollisionShape(body.solids.empty() ? static_cast<btCollisionShape*>(body.empty.get())
                                                     : &compound);
    // After the children are in, because the inertia is calculated from the compound.
    ConfigureBody(body);
    // A dynamic body without solids still has to move; any other body without solids has nothing
    // to touch and stays out.
    if (!body.solids.empty() || body.dynamic()) {
        world_->addRigidBody(body.body.get(), ALL_GROUPS, ALL_GROUPS);
        body.inWorld = true;
    }
}

void PhysicsWorld::ConfigureBody(BodyProxy& body) {
    const Rigidbody& rigidbody = *body.rigidbody;
    btRigidBody& b = *body.body;
    body.kinematic = rigidbody.isKinematic();
    btVector3 inertia(0, 0, 0);
    if (body.kinematic) {
        b.setMassProps(0, inertia);
        // A zero mass marks the body static; it must stay kinematic so that the library moves it.
        b.setCollisionFlags((b.getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                            btCollisionObject::CF_KINEMATIC_OBJECT);
        b.forceActivationState(DISABLE_DEACTIVATION);
    } else {
        const btScalar mass = rigidbody.mass();
        // A compound without children gives no usable inertia, so each axis gets the mass itself:
        // 3 for a mass of 3.
        if (body.solids.empty()) {
            inertia = btVector3(mass, mass, mass);
        } else {
            body.compound->calculateLocalInertia(mass, inertia);
        }
        b.setCollisionFlags(b.getCollisionFlags() &
                            ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT));
        b.setMassProps(mass, inertia);
        // Forced, because the plain setter leaves DISABLE_DEACTIVATION in place and a formerly
        // kinematic body would never sleep.
        b.forceActivationState(ACTIVE_TAG);
        b.setDeactivationTime(0);
    }
    b.updateInertiaTensor();
    const bool gravity = rigidbody.useGravity() && !body.kinematic;
    // The library turns this into a force with the current mass, so the mass has to be set first.
    b.setGravity(gravity ? ToBullet(gravity_) : btVector3(0, 0, 0));
    const float dt = Time::fixedDeltaTime();
    // The step length goes into the damping here, so a changed fixed step counts for a body only
    // from its next rebuild.
    b.setDamping(DampingFor(rigidbody.drag(), dt), DampingFor(rigidbody.angularDrag(), dt));
    const RigidbodyConstraints c = rigidbody.constraints();
    b.setLinearFactor(ToBullet(FreeLinearAxes(c)));
    b.setAngularFactor(ToBullet(FreeAngularAxes(c)));
    // Axes frozen while the body moves stop at once, as they would had the velocity been set now.
    b.setLinearVelocity(b.getLinearVelocity() * b.getLinearFactor());
    b.setAngularVelocity(b.getAngularVelocity() * b.getAngularFactor());
}

btTransform PhysicsWorld::ChildLocal(const WorldPose& bodyPose, const BodyProxy& body,
                                     const ColliderProxy& child) const {
    const Vector3 center = child.collider->shapeCenter();
    // Exact for the common case of a collider on the body's own object, so no rounding noise moves it.
    if (child.collider->gameObject() == body.rigidbody->gameObject()) {
        // The centre is only scaled: scale (2, 1, 1) and centre (0.5, 0, 0) give (1, 0, 0).
        return ToBullet(Vector3::Scale(child.pose.scale, center), Quaternion::identity());
    }
    const Quaternion inverse = Quaternion::Inverse(bodyPose.rotation);
    // From world to body space: first the offset from the body, then the inverse rotation. With an
    // unturned body at (10, 0, 0), a centre at (12, 1, 0) becomes (2, 1, 0).
    return ToBullet(inverse * (child.pose.TransformPoint(center) - bodyPose.position),
                    inverse * child.pose.rotation);
}

// Moves a registered body at once and drops a pending target. The recorded pose is read from the
// transform, not from the arguments, so the transform has to be set before the call.
void PhysicsWorld::TeleportBody(Rigidbody& rigidbody, const Vector3& position, const Quaternion& rotation) {
    BodyProxy& body = *rigidbody.proxy_;
    SetPose(*body.body, ToBullet(position, rotation));
    body.hasTarget = false;
    body.Unsettle();
    if (body.inWorld) {
        world_->updateSingleAabb(body.body.get());
        if (body.dynamic()) body.body->activate();
    }
    body.pose = WorldPose::Of(*rigidbody.transform());
    MarkAttachedChanged(body);
    for (ColliderProxy* trigger : body.triggers) SyncOwnObject(*trigger, PoseOf(*trigger, body));
    FlushReshapes();
}

// Only notes the target for the next step; a second call before that step replaces the first.
void PhysicsWorld::SetBodyTarget(Rigidbody& rigidbody, const Vector3& position, const Quaternion& rotation) {
    BodyProxy& body = *rigidbody.proxy_;
    body.target = ToBullet(position, rotation);
    body.hasTarget = true;
    body.Unsettle();
}

}  // namespace engine
