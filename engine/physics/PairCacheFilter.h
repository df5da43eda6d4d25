#pragma once

#include <BulletCollision/BroadphaseCollision/btOverlappingPairCache.h>

namespace engine {

// Keeps out of the library's pair cache every pair it has no contacts to make for: two static colliders,
// parts of one rigid body, solids of which neither is dynamic, and every pair with a trigger volume (the
// world finds trigger overlaps itself, around what moved). The library then walks only pairs that can
// touch. Everything a pair's state decides at this level changes only by re-adding the objects, which
// filters them again.
class PairCacheFilter : public btOverlapFilterCallback {
public:
    bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override;
};

}  // namespace engine
