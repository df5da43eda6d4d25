#pragma once

#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <BulletCollision/CollisionShapes/btEmptyShape.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/physics/WorldPose.h"

namespace engine {

class Rigidbody;
struct ColliderProxy;

// The physics state of one rigid body: the library's body, whose shape is a compound of the solid colliders
// it carries (or an empty shape when it carries none), and the colliders attached to it. The rigid body keeps
// it across disable and enable; it is in use while the rigid body is registered.
struct BodyProxy {
    static constexpr int KIND = 2;  // user index of the library object

    Rigidbody* rigidbody = nullptr;
    uint64_t serial = 0;
    std::unique_ptr<btEmptyShape> empty;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btRigidBody> body;
    std::vector<ColliderProxy*> solids;    // the compound's children in registration order
    std::vector<ColliderProxy*> triggers;  // attached trigger volumes, which follow the body's transform
    bool inWorld = false;
    bool kinematic = false;  // as last configured
    WorldPose pose;          // the rigid body transform's pose when last synchronised
    bool hasTarget = false;  // a kinematic move waits for the next step
    // A resting body's pose has been read since it came to rest: the steps leave it alone until it wakes.
    bool restSynced = false;
    // The transforms' change clock when the body and its colliders were last read; 0 reads them next step.
    uint64_t syncedAt = 0;
    btTransform target;

    bool dynamic() const { return !kinematic; }
    // Something the last reading does not cover changed: the next step reads the body again.
    void Unsettle() {
        restSynced = false;
        syncedAt = 0;
    }
    static BodyProxy* Of(const btCollisionObject* object) {
        return object->getUserIndex() == KIND ? static_cast<BodyProxy*>(object->getUserPointer()) : nullptr;
    }
};

}  // namespace engine
