#pragma once

#include <BulletCollision/BroadphaseCollision/btOverlappingPairCache.h>

namespace engine {

// Keeps pairs that can never matter out of the broadphase: two static colliders, parts of one rigid body,
// solids of which neither is dynamic, and trigger pairs without a rigid body on either side. Everything a
// pair's state decides at this level changes only by re-adding the objects, which filters them again.
class PairCacheFilter : public btOverlapFilterCallback {
public:
    bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override;
};

}  // namespace engine
