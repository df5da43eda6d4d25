/*
 * Tests signed distance, side, closest point and ray intersection for planes. A point p lies on
 * the plane when Dot(normal, p) + distance is zero, so the stored distance is negative when the
 * normal points away from the origin. The ray cases feed each reported hit back through
 * GetDistanceToPoint, tying the two calculations together.
 */
#include "engine/math/Plane.h"

#include <gtest/gtest.h>

#include "tests/engine/math/MathAssertions.h"

namespace engine {
namespace {

using testing::VectorNear;

TEST(PlaneTest, DistancesAreSignedAlongTheNormal) {
    // The normal is passed with length 3 and must be normalized, or each distance would come out
    // tripled.
    const Plane floor(Vector3::up() * 3.0f, Vector3(5.0f, 2.0f, -1.0f));  // y = 2
    EXPECT_EQ(floor.normal, Vector3::up());
    EXPECT_FLOAT_EQ(floor.GetDistanceToPoint({0.0f, 5.0f, 0.0f}), 3.0f);
    EXPECT_FLOAT_EQ(floor.GetDistanceToPoint({0.0f, 1.0f, 0.0f}), -1.0f);
    EXPECT_TRUE(floor.GetSide({0.0f, 5.0f, 0.0f}));
    EXPECT_FALSE(floor.GetSide({0.0f, 1.0f, 0.0f}));
    EXPECT_TRUE(VectorNear(floor.ClosestPointOnPlane({7.0f, -4.0f, 1.0f}), {7.0f, 2.0f, 1.0f}, 1e-6f));
    const Plane flipped = floor.flipped();
    EXPECT_FLOAT_EQ(flipped.GetDistanceToPoint({0.0f, 5.0f, 0.0f}), -3.0f);

    // The order of the points decides which way the normal faces; swapping the last two would turn
    // it down.
    const Plane fromPoints(Vector3(0.0f, 1.0f, 0.0f), Vector3(0.0f, 1.0f, 1.0f), Vector3(1.0f, 1.0f, 0.0f));
    EXPECT_TRUE(VectorNear(fromPoints.normal, Vector3::up(), 1e-6f));  // Cross(forward, right) is up
    EXPECT_FLOAT_EQ(fromPoints.distance, -1.0f);
}

TEST(PlaneTest, RaycastReportsOnlyHitsInFront) {
    const Plane floor(Vector3::up(), Vector3::zero());
    struct Case {
        Ray ray;
        bool hit;
        float enter;
    };
    // Directions are normalized, so enter is a true distance: (3, -4, 0) descends 0.8 per unit and
    // needs 4 / 0.8 = 5. A ray from behind the plane also counts as a hit.
    const Case cases[] = {{Ray({0.0f, 4.0f, 0.0f}, {0.0f, -2.0f, 0.0f}), true, 4.0f},
                          {Ray({0.0f, 4.0f, 0.0f}, {3.0f, -4.0f, 0.0f}), true, 5.0f},
                          {Ray({0.0f, -4.0f, 0.0f}, {0.0f, 1.0f, 0.0f}), true, 4.0f},
                          {Ray({0.0f, 4.0f, 0.0f}, {0.0f, 1.0f, 0.0f}), false, -4.0f},
                          {Ray({0.0f, 4.0f, 0.0f}, {1.0f, 0.0f, 0.0f}), false, 0.0f}};
    for (const Case& c : cases) {
        // 99 proves that a miss writes enter too: a negative distance when the plane is behind, 0
        // when parallel.
        float enter = 99.0f;
        EXPECT_EQ(floor.Raycast(c.ray, enter), c.hit);
        EXPECT_FLOAT_EQ(enter, c.enter);
        if (c.hit) {
            EXPECT_NEAR(floor.GetDistanceToPoint(c.ray.GetPoint(enter)), 0.0f, 1e-5f);
        }
    }
    EXPECT_TRUE(VectorNear(Ray(Vector3::zero(), {0.0f, 0.0f, 5.0f}).direction(), Vector3::forward(), 0.0f));
}

}  // namespace
}  // namespace engine
