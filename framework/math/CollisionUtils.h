#pragma once

#include "engine/math/Vector3.h"
#include "framework/math/CollisionData.h"

namespace OrvexGameUtils {

// Analytic contact tests between spheres moving along straight lines during one interval.
class CollisionUtils {
public:
    // A static sphere against a point moving from segStart to segStart + segDelta. With zeroY the test runs
    // in plan view. A start inside the sphere is reported as AtStart only when reportNegativeInitialColl is
    // set or the point is still inside at the end.
    static CollisionData SphereAndSegmentCollision(const engine::Vector3& sphereCen, float sphereRad,
                                                   const engine::Vector3& segStart,
                                                   const engine::Vector3& segDelta,
                                                   bool reportNegativeInitialColl, bool zeroY);

    // Two moving spheres, solved in A's frame: t is the fraction of the interval, normal points from A to B.
    static CollisionData SphereSweep(const engine::Vector3& startPosA, const engine::Vector3& endPosA,
                                     float radA, const engine::Vector3& startPosB,
                                     const engine::Vector3& endPosB, float radB,
                                     bool reportNegativeInitialColl, bool zeroY);

private:
    static CollisionData Contact(CollisionType type, float penetration, float t,
                                 const engine::Vector3& normal);
};

}  // namespace OrvexGameUtils
