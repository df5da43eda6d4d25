/*
 * Reduces two moving spheres to a point moving past one static sphere, then solves that as a line
 * against a sphere. The sweep hands B's motion relative to A and the summed radii to the segment
 * test. That test deals in turn with a point that hardly moves, a line that misses, an entry ahead
 * of the start and an overlap at the start.
 */
#include "framework/math/CollisionUtils.h"

#include "engine/math/Mathf.h"

namespace OrvexGameUtils {

using engine::Mathf;
using engine::Vector3;

namespace {

// Compared with a squared length, so a motion shorter than about 0.0032 counts as standing still
// and is never normalized.
constexpr float DEGENERATE_SQR_LENGTH = 0.00001f;
constexpr float INSIDE_MARGIN = 0.0001f;
constexpr float GRAZE_MARGIN = 0.000001f;

Vector3 Flattened(const Vector3& v) {
    return {v.x, 0.0f, v.z};
}

}  // namespace

CollisionData CollisionUtils::Contact(CollisionType type, float penetration, float t, const Vector3& normal) {
    CollisionData data;
    data.collision = true;
    data.penetration = penetration;
    data.normal = normal;
    data.t = t;
    data.type = type;
    return data;
}

CollisionData CollisionUtils::SphereAndSegmentCollision(const Vector3& sphereCen, float sphereRad,
                                                        const Vector3& segStart, const Vector3& segDelta,
                                                        bool reportNegativeInitialColl, bool zeroY) {
    const float radius = sphereRad;
    Vector3 rel = sphereCen - segStart;
    Vector3 delta = segDelta;
    if (zeroY) {
        rel = Flattened(rel);
        delta = Flattened(delta);
    }
    const float sqrLength = delta.sqrMagnitude();

    if (sqrLength <= DEGENERATE_SQR_LENGTH) {
        const float distance = rel.magnitude();
        if (distance - radius <= -INSIDE_MARGIN) {
            return Contact(CollisionType::AtStart, radius - distance, 0.0f, (-rel).normalized());
        }
        return {};
    }

    const Vector3 dir = delta.normalized();
    // g is the distance along the path to the closest approach, and h the squared half chord cut
    // by the sphere. With radius 1, the centre 3 straight ahead and a path of length 4, g is 3, h
    // is 1, entry is at 2, exit at 4 and t is 0.5.
    const float g = Vector3::Dot(dir, rel);
    const Vector3 perp = rel - dir * g;
    const float h = radius * radius - perp.sqrMagnitude();
    if (h <= GRAZE_MARGIN) return {};

    const float s = Mathf::Sqrt(h);
    const float t1 = g - s;
    const float t2 = g + s;
    const float tEnter = Mathf::Min(t1, t2);
    const float tExit = Mathf::Max(t1, t2);
    const float length = Mathf::Sqrt(sqrLength);
    // An entry exactly at the end is a miss, which keeps t below 1; an exit at or behind the start
    // means the sphere has already been left.
    if (tEnter >= length || tExit <= 0.0f) return {};

    if (tEnter >= 0.0f) {
        const float t = tEnter / length;
        const Vector3 contactPoint = segStart + delta * t;
        return Contact(CollisionType::MidWay, 0.0f, t, (contactPoint - sphereCen).normalized());
    }

    const float sqrRadius = radius * radius;
    if (rel.sqrMagnitude() >= sqrRadius) return {};
    if (!reportNegativeInitialColl) {
        const Vector3 relEnd = sphereCen - (segStart + delta);
        if (relEnd.sqrMagnitude() >= sqrRadius) return {};
    }
    return Contact(CollisionType::AtStart, radius - rel.magnitude(), 0.0f,
                   (segStart - sphereCen).normalized());
}

CollisionData CollisionUtils::SphereSweep(const Vector3& startPosA, const Vector3& endPosA, float radA,
                                          const Vector3& startPosB, const Vector3& endPosB, float radB,
                                          bool reportNegativeInitialColl, bool zeroY) {
    // Taking away A's motion pins A at the origin: if A moves 2 along x and B moves -1, the point
    // travels -3.
    const Vector3 relativeStart = startPosB - startPosA;
    const Vector3 relativeDelta = (endPosB - startPosB) - (endPosA - startPosA);
    return SphereAndSegmentCollision(Vector3::zero(), radA + radB, relativeStart, relativeDelta,
                                     reportNegativeInitialColl, zeroY);
}

}  // namespace OrvexGameUtils
