/*
 * Sorts broadphase pairs by what stands behind each of the two library objects and admits only
 * pairs of solids with a dynamic side.
 */
#include "engine/physics/PairCacheFilter.h"

#include "engine/physics/BodyProxy.h"
#include "engine/physics/ColliderProxy.h"

namespace engine {
namespace {

struct Side {
    const BodyProxy* rigid = nullptr;
    bool trigger = false;
    bool dynamic = false;
    bool hasShape = false;
};

Side Describe(const btBroadphaseProxy* proxy) {
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    // An object that is neither kind of proxy keeps these defaults, and its missing shape rules
    // out every pair with it.
    Side side;
    if (const ColliderProxy* collider = ColliderProxy::Of(object)) {
        side.rigid = collider->body;
        side.trigger = collider->trigger;
        side.hasShape = true;
    } else if (const BodyProxy* body = BodyProxy::Of(object)) {
        side.rigid = body;
        side.dynamic = body->dynamic();
        side.hasShape = !body->solids.empty();
    }
    return side;
}

}  // namespace

bool PairCacheFilter::needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const {
    const Side a = Describe(proxy0);
    const Side b = Describe(proxy1);
    if (!a.hasShape || !b.hasShape) return false;
    if (a.trigger || b.trigger) return false;
    // Static colliders have no body, so two nulls must not count as one shared body.
    if (a.rigid && a.rigid == b.rigid) return false;
    return a.dynamic || b.dynamic;
}

}  // namespace engine
