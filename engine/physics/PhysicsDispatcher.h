#pragma once

#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>

namespace engine {

class CollisionFilter;

// The collision dispatcher with our narrow-phase filter: trigger pairs and pairs that layers or per-pair
// ignores keep apart get no contacts, and any contacts such a pair still had are dropped before the solver
// sees them, so an ignore takes effect at the very next step.
class PhysicsDispatcher : public btCollisionDispatcher {
public:
    PhysicsDispatcher(btCollisionConfiguration* configuration, const CollisionFilter& filter);

private:
    static void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                             const btDispatcherInfo& info);
    bool WantsContacts(const btCollisionObject& a, const btCollisionObject& b) const;

    const CollisionFilter& filter_;
};

}  // namespace engine
