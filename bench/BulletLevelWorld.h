#pragma once

#include <btBulletDynamicsCommon.h>

#include <array>
#include <memory>
#include <utility>
#include <vector>

// The physics level of the benchmarks built on the library alone, as a program using it directly would
// build it: the same shapes, placements, velocities and queries, the library's collision groups keeping
// pairs that cannot interact apart, tiles static and bricks asleep, trigger overlaps read off the contact
// manifolds and compared with the last step's. The engine's step is measured against this one.
class BulletLevelWorld {
public:
    BulletLevelWorld();
    ~BulletLevelWorld();
    BulletLevelWorld(const BulletLevelWorld&) = delete;
    BulletLevelWorld& operator=(const BulletLevelWorld&) = delete;

    // The racers' casts, overlaps and velocities, one step, then the trigger pairs.
    void Step();
    int triggerPairCount() const { return static_cast<int>(inside_.size()); }
    int lastOverlapCount() const { return lastOverlapCount_; }

private:
    using Pair = std::pair<const btCollisionObject*, const btCollisionObject*>;
    struct Racer {
        std::unique_ptr<btRigidBody> body;
        float angle = 0.0f;
    };

    void AddTiles();
    void AddBricks();
    void AddRacers();
    void Probe(Racer& racer);
    void UpdateTriggers();

    btDefaultCollisionConfiguration configuration_;
    btCollisionDispatcher dispatcher_{&configuration_};
    btDbvtBroadphase broadphase_;
    btSequentialImpulseConstraintSolver solver_;
    btDiscreteDynamicsWorld world_{&dispatcher_, &broadphase_, &solver_, &configuration_};
    btBoxShape tileShape_;
    btBoxShape brickShape_;
    btCapsuleShape capsuleShape_;
    btCompoundShape racerShape_{false};
    btSphereShape castSphere_;
    btSphereShape overlapSphere_;
    btCollisionObject overlapProbe_;
    std::vector<std::unique_ptr<btCollisionObject>> statics_;
    std::vector<Racer> racers_;
    std::vector<Pair> inside_;
    std::vector<Pair> current_;
    std::array<const btCollisionObject*, 64> found_{};
    int lastOverlapCount_ = 0;
    int enters_ = 0;
    int exits_ = 0;
};
