#pragma once

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>

#include <cstdint>
#include <memory>

#include "engine/physics/ColliderShape.h"
#include "engine/physics/WorldPose.h"

namespace engine {

class Collider;
struct BodyProxy;

// The physics state of one collider, kept by the collider across disable and enable so that pooled objects
// allocate nothing once warm. Solid colliders carried by a rigid body are children of the body's compound;
// every other collider (static ones and every trigger) has a library object of its own in the world. That
// object and the shape stay when the collider leaves the world, ready to go back in.
struct ColliderProxy {
    static constexpr int KIND = 1;  // user index of the library object

    Collider* collider = nullptr;
    uint64_t serial = 0;  // registration order: what trigger pairs and query results are sorted by
    ColliderShape shape;
    Vector3 shapeScale = Vector3::one();        // the world scale the shape was built for
    bool trigger = false;                       // isTrigger when placed
    BodyProxy* body = nullptr;                  // attached rigid body; null when static
    int childIndex = -1;                        // index in the body's compound, for solid attached colliders
    bool onBodyObject = false;                  // on the game object of its rigid body (sharing its pose)
    std::unique_ptr<btCollisionObject> object;  // kept out of the world while not placed
    bool objectPlaced = false;                  // object is in the world as the collider's own
    WorldPose pose;                             // the collider transform's pose when last synchronised
    uint64_t syncedAt = 0;                      // the transforms' change clock when last synchronised
    btTransform local = btTransform::getIdentity();  // pose relative to the body, for children
    int layer = 0;                                   // the object's layer when last synchronised
    bool queued = false;                             // moved or changed since the last trigger pass

    bool isChild() const { return childIndex >= 0; }
    btCollisionObject* ownObject() const { return objectPlaced ? object.get() : nullptr; }
    btTransform WorldTransform() const;
    static ColliderProxy* Of(const btCollisionObject* object) {
        return object->getUserIndex() == KIND ? static_cast<ColliderProxy*>(object->getUserPointer())
                                              : nullptr;
    }
};

}  // namespace engine
