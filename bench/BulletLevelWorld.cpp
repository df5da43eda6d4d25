/*
 * Rebuilds the benchmark's physics level on Bullet and advances it one fixed step at a time. The
 * constructor fills the world with static tiles, sleeping bricks and racers, using sizes and
 * placements from PhysicsLevel. Each Step first probes around the racers and sets their
 * velocities, then simulates, then turns the dispatcher's contact manifolds into trigger pairs.
 * That order matters, because the velocities must be in place before the step and the manifolds
 * are read only after it.
 */
#include "BulletLevelWorld.h"

#include <algorithm>
#include <cmath>

#include "support/PhysicsLevel.h"
#include "support/RacerProbe.h"

namespace {

using stackfall_test::PhysicsLevel;
using stackfall_test::RacerProbe;

constexpr int RACER_GROUP = btBroadphaseProxy::DefaultFilter;
constexpr int TILE_GROUP = btBroadphaseProxy::StaticFilter;
// Bullet tests a pair only if each side's mask holds the other's group. Tiles and bricks mask
// racers alone, so tile-tile, tile-brick and brick-brick pairs are never formed.
constexpr int BRICK_GROUP = btBroadphaseProxy::SensorTrigger;

btVector3 ToBt(const engine::Vector3& v) {
    return {v.x, v.y, v.z};
}

// btBoxShape takes half extents, while the level gives full sizes.
btVector3 Half(const engine::Vector3& size) {
    return ToBt(size) * 0.5f;
}

// The closest hit of a sweep that does not see the racer it starts from.
class ClosestNotSelf : public btCollisionWorld::ClosestConvexResultCallback {
public:
    ClosestNotSelf(const btCollisionObject* self, const btVector3& from, const btVector3& to)
        : ClosestConvexResultCallback(from, to), self_(self) {
        m_collisionFilterGroup = RACER_GROUP;
        m_collisionFilterMask = RACER_GROUP | TILE_GROUP;
    }
    // The sweep starts inside the racer's own capsule, so without the identity test the racer
    // would be its own closest hit. The base check still applies the masks, which leave bricks out
    // of the sweep.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return proxy->m_clientObject != self_ && ClosestConvexResultCallback::needsCollision(proxy);
    }

private:
    const btCollisionObject* self_;
};

// The bricks a sphere touches, each once.
class BricksTouched : public btCollisionWorld::ContactResultCallback {
public:
    BricksTouched(const btCollisionObject& probe, std::array<const btCollisionObject*, 64>& out)
        : probe_(probe), out_(out) {
        m_collisionFilterGroup = RACER_GROUP;
        m_collisionFilterMask = BRICK_GROUP;
    }
    btScalar addSingleResult(btManifoldPoint&, const btCollisionObjectWrapper* a, int, int,
                             const btCollisionObjectWrapper* b, int, int) override {
        // Bullet may pass the probe as either object, so the brick is whichever one is not the
        // probe.
        const btCollisionObject* brick =
            a->getCollisionObject() == &probe_ ? b->getCollisionObject() : a->getCollisionObject();
        // A brick can report several contact points in a row, so comparing with the last entry is
        // enough to drop these repeats. Once 64 bricks are stored, further ones are ignored and
        // count stays at 64.
        if (count > 0 && out_[static_cast<size_t>(count - 1)] == brick) return 0;
        if (count < static_cast<int>(out_.size())) out_[static_cast<size_t>(count++)] = brick;
        return 0;
    }

    int count = 0;

private:
    const btCollisionObject& probe_;
    std::array<const btCollisionObject*, 64>& out_;
};

}  // namespace

// A Bullet capsule's height is the distance between its cap centres, so both radii come off the
// full racer height.
BulletLevelWorld::BulletLevelWorld()
    : tileShape_(Half(PhysicsLevel::TILE_SIZE)),
      brickShape_(Half(PhysicsLevel::BRICK_SIZE)),
      capsuleShape_(PhysicsLevel::RACER_RADIUS, PhysicsLevel::RACER_HEIGHT - 2 * PhysicsLevel::RACER_RADIUS),
      castSphere_(0.25f),
      overlapSphere_(1.2f) {
    world_.setGravity(btVector3(0, -9.81f, 0));
    // Only active objects get their bounds refreshed each step, which spares the tiles and the
    // sleeping bricks.
    world_.setForceUpdateAllAabbs(false);
    btTransform centre = btTransform::getIdentity();
    // Lifting the capsule by half its height puts the body's origin at the racer's feet, which
    // Probe relies on.
    centre.setOrigin(btVector3(0, PhysicsLevel::RACER_HEIGHT / 2, 0));
    racerShape_.addChildShape(centre, &capsuleShape_);
    overlapProbe_.setCollisionShape(&overlapSphere_);
    statics_.reserve(PhysicsLevel::TILE_COUNT + PhysicsLevel::BRICK_COUNT);
    AddTiles();
    AddBricks();
    AddRacers();
    inside_.reserve(1024);
    current_.reserve(1024);
}

// racers_ and statics_ are declared after world_ and so are destroyed before it. Everything is
// taken out first, or the world would be left with dangling pointers.
BulletLevelWorld::~BulletLevelWorld() {
    for (Racer& racer : racers_) world_.removeRigidBody(racer.body.get());
    for (auto& object : statics_) world_.removeCollisionObject(object.get());
}

void BulletLevelWorld::AddTiles() {
    for (int i = 0; i < PhysicsLevel::TILE_COUNT; ++i) {
        auto tile = std::make_unique<btCollisionObject>();
        tile->setCollisionShape(&tileShape_);
        tile->setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(PhysicsLevel::TilePosition(i))));
        tile->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
        world_.addCollisionObject(tile.get(), TILE_GROUP, RACER_GROUP);
        statics_.push_back(std::move(tile));
    }
}

void BulletLevelWorld::AddBricks() {
    for (int i = 0; i < PhysicsLevel::BRICK_COUNT; ++i) {
        auto brick = std::make_unique<btCollisionObject>();
        brick->setCollisionShape(&brickShape_);
        brick->setWorldTransform(
            btTransform(btQuaternion::getIdentity(), ToBt(PhysicsLevel::BrickPosition(i))));
        // Without contact response bricks never push racers, and UpdateTriggers recognises trigger
        // pairs by this flag.
        brick->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT |
                                 btCollisionObject::CF_NO_CONTACT_RESPONSE);
        brick->setActivationState(ISLAND_SLEEPING);
        world_.addCollisionObject(brick.get(), BRICK_GROUP, RACER_GROUP);
        statics_.push_back(std::move(brick));
    }
}

void BulletLevelWorld::AddRacers() {
    for (int i = 0; i < PhysicsLevel::RACER_COUNT; ++i) {
        btVector3 inertia(0, 0, 0);
        racerShape_.calculateLocalInertia(1.0f, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, &racerShape_, inertia);
        Racer racer;
        racer.body = std::make_unique<btRigidBody>(info);
        racer.body->setWorldTransform(
            btTransform(btQuaternion::getIdentity(), ToBt(PhysicsLevel::RacerPosition(i))));
        racer.body->setAngularFactor(btVector3(0, 0, 0));
        // This must be set before addRigidBody, which otherwise gives the body the world's
        // gravity.
        racer.body->setFlags(racer.body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
        racer.body->setGravity(btVector3(0, 0, 0));
        racer.body->setDamping(0, 0);
        racer.angle = PhysicsLevel::RacerStartAngle(i);
        world_.addRigidBody(racer.body.get(), RACER_GROUP, RACER_GROUP | TILE_GROUP | BRICK_GROUP);
        racers_.push_back(std::move(racer));
    }
}

void BulletLevelWorld::Step() {
    for (Racer& racer : racers_) Probe(racer);
    // Zero substeps selects Bullet's variable step: exactly one step of length STEP, with no
    // accumulated remainder.
    world_.stepSimulation(PhysicsLevel::STEP, 0, PhysicsLevel::STEP);
    UpdateTriggers();
}

void BulletLevelWorld::Probe(Racer& racer) {
    const btVector3 feet = racer.body->getWorldTransform().getOrigin();
    // With a radius of 0.25, the sphere's lowest point travels from 0.2 above the feet to 0.2
    // below them.
    const btTransform from(btQuaternion::getIdentity(), feet + btVector3(0, 0.45f, 0));
    const btTransform to(btQuaternion::getIdentity(), feet + btVector3(0, 0.05f, 0));
    ClosestNotSelf cast(racer.body.get(), from.getOrigin(), to.getOrigin());
    world_.convexSweepTest(&castSphere_, from, to, cast);

    // The probe is never added to the world. It is moved to each racer in turn, so
    // lastOverlapCount_ ends up holding the last racer's count.
    overlapProbe_.setWorldTransform(btTransform(btQuaternion::getIdentity(), feet));
    BricksTouched touched(overlapProbe_, found_);
    world_.contactTest(&overlapProbe_, touched);
    lastOverlapCount_ = touched.count;

    racer.angle += RacerProbe::TURN_PER_STEP;
    racer.body->setLinearVelocity(btVector3(std::cos(racer.angle), 0, std::sin(racer.angle)) * RacerProbe::SPEED);
    // Bullet skips a pair when both objects are inactive. Bricks sleep, so a racer must stay awake
    // for its brick contacts to be found.
    racer.body->activate();
}

void BulletLevelWorld::UpdateTriggers() {
    current_.clear();
    for (int i = 0; i < dispatcher_.getNumManifolds(); ++i) {
        const btPersistentManifold* manifold = dispatcher_.getManifoldByIndexInternal(i);
        const btCollisionObject* a = manifold->getBody0();
        const btCollisionObject* b = manifold->getBody1();
        if (a->hasContactResponse() && b->hasContactResponse()) continue;
        bool touching = false;
        // A manifold can outlive the touch while the bounds still overlap, and its points may have
        // a positive distance. Only a point at zero or below counts as touching.
        for (int p = 0; p < manifold->getNumContacts() && !touching; ++p) {
            touching = manifold->getContactPoint(p).getDistance() <= 0;
        }
        // Ordering by address gives a pair the same key whichever body the manifold lists first.
        if (touching) current_.emplace_back(std::min(a, b), std::max(a, b));
    }
    // binary_search needs both lists sorted; inside_ already is, being the previous step's
    // current_. If inside_ holds A and B and current_ holds B and C, C adds one enter and A one
    // exit.
    std::sort(current_.begin(), current_.end());
    for (const Pair& pair : current_) enters_ += !std::binary_search(inside_.begin(), inside_.end(), pair);
    for (const Pair& pair : inside_) exits_ += !std::binary_search(current_.begin(), current_.end(), pair);
    // Swapping keeps both buffers' capacity, and the old list is cleared at the start of the next
    // update.
    inside_.swap(current_);
}
