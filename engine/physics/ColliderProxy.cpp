/*
 * Works out a collider's world transform: body pose times local for a compound child, otherwise
 * its own object's pose.
 */
#include "engine/physics/ColliderProxy.h"

#include "engine/physics/BodyProxy.h"

namespace engine {

btTransform ColliderProxy::WorldTransform() const {
    if (isChild()) return body->body->getWorldTransform() * local;
    return objectPlaced ? object->getWorldTransform() : btTransform::getIdentity();
}

}  // namespace engine
