/*
 * Tests the vector types for handedness, thresholds, angle signs and conversions. Vector3 takes up
 * most of it, while Vector4 appears only in conversions and Vector2 also has a test of its own.
 * The named axes serve as inputs and expected values throughout, so the cross-product test anchors
 * the signs that the angle tests rely on. Exact comparison is used where the result is a defined
 * constant or simple arithmetic, and VectorNear where division brings rounding.
 */
#include "engine/math/Vector3.h"

#include <gtest/gtest.h>

#include "engine/math/Mathf.h"
#include "engine/math/Vector4.h"
#include "tests/engine/math/MathAssertions.h"

namespace engine {
namespace {

using testing::VectorNear;

TEST(Vector3Test, CrossFollowsTheLeftHandedAxes) {
    // Each pair follows the cycle right, up, forward; swapping the operands would negate the
    // result.
    EXPECT_EQ(Vector3::Cross(Vector3::right(), Vector3::up()), Vector3::forward());
    EXPECT_EQ(Vector3::Cross(Vector3::up(), Vector3::forward()), Vector3::right());
    EXPECT_EQ(Vector3::Cross(Vector3::forward(), Vector3::right()), Vector3::up());
}

TEST(Vector3Test, NormalizedLeavesVectorsBelowTheThresholdAtZero) {
    EXPECT_EQ(Vector3(1e-6f, 0.0f, 0.0f).normalized(), Vector3::zero());
    // A length of exactly 1e-5 still counts as zero, while 2e-5 is scaled up to full length.
    EXPECT_EQ(Vector3(0.0f, 1e-5f, 0.0f).normalized(), Vector3::zero());
    EXPECT_TRUE(VectorNear(Vector3(0.0f, 2e-5f, 0.0f).normalized(), Vector3::up(), 1e-6f));
    EXPECT_TRUE(VectorNear(Vector3(3.0f, 0.0f, -4.0f).normalized(), {0.6f, 0.0f, -0.8f}, 1e-6f));
    Vector3 v(0.0f, 0.0f, 5.0f);
    // Changes the vector in place, whereas normalized() returns the result.
    v.Normalize();
    EXPECT_EQ(v, Vector3::forward());
}

TEST(Vector3Test, AnglesAreDegreesAndSignedAnglesTurnLikeHeadings) {
    struct Case {
        Vector3 from, to;
        float signedAngle;
    };
    // The cosine of 0.01 degrees rounds to 1 in float, so an acos of it would give 0 and miss the
    // 1e-4 tolerance.
    const float small = 0.01f * Mathf::Deg2Rad;
    // Turning from forward to right about up is positive, like a heading. For exactly opposite
    // vectors the cross product gives no sign, and +180 is expected. A zero vector yields 0, not
    // NaN.
    const Case cases[] = {
        {Vector3::forward(), Vector3::right(), 90.0f},
        {Vector3::forward(), Vector3::left(), -90.0f},
        {Vector3::forward(), {1.0f, 0.0f, 1.0f}, 45.0f},
        {Vector3::forward(), Vector3::forward() * 3.0f, 0.0f},
        {Vector3::forward(), Vector3::back(), 180.0f},
        {Vector3::forward(), {Mathf::Sin(small), 0.0f, Mathf::Cos(small)}, 0.01f},
        {Vector3::zero(), Vector3::right(), 0.0f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(Vector3::SignedAngle(c.from, c.to, Vector3::up()), c.signedAngle, 1e-4f);
        EXPECT_NEAR(Vector3::Angle(c.from, c.to), Mathf::Abs(c.signedAngle), 1e-4f);
    }
}

TEST(Vector3Test, ProjectionsSplitAVectorAlongANormal) {
    const Vector3 v(3.0f, 4.0f, 5.0f);
    const Vector3 n(0.0f, 2.0f, 0.0f);  // not of unit length on purpose
    // Dot(v, n) = 8 must be divided by Dot(n, n) = 4, giving 2 * n = (0, 4, 0). Omitting the
    // division would only work for unit normals.
    EXPECT_TRUE(VectorNear(Vector3::Project(v, n), {0.0f, 4.0f, 0.0f}, 1e-6f));
    EXPECT_TRUE(VectorNear(Vector3::ProjectOnPlane(v, n), {3.0f, 0.0f, 5.0f}, 1e-6f));
    // A zero normal would divide by zero, so the projection is defined as zero.
    EXPECT_EQ(Vector3::Project(v, Vector3::zero()), Vector3::zero());
    EXPECT_EQ(Vector3::Reflect({1.0f, -1.0f, 0.0f}, Vector3::up()), Vector3(1.0f, 1.0f, 0.0f));
}

TEST(Vector3Test, MovesAndInterpolationsStopAtTheirLimits) {
    const Vector3 a(0.0f, 0.0f, 0.0f);
    const Vector3 b(0.0f, 0.0f, 10.0f);
    EXPECT_EQ(Vector3::MoveTowards(a, b, 4.0f), Vector3(0.0f, 0.0f, 4.0f));
    EXPECT_EQ(Vector3::MoveTowards(a, b, 40.0f), b);
    // No distance remains, so there is no direction to normalize.
    EXPECT_EQ(Vector3::MoveTowards(b, b, 1.0f), b);
    EXPECT_EQ(Vector3::Lerp(a, b, 1.5f), b);
    EXPECT_EQ(Vector3::Lerp(a, b, -0.5f), a);
    EXPECT_EQ(Vector3::LerpUnclamped(a, b, 1.5f), Vector3(0.0f, 0.0f, 15.0f));
    // Length 50 shrinks to 5 with the direction kept; the shorter vector below is not stretched to
    // the limit.
    EXPECT_TRUE(VectorNear(Vector3::ClampMagnitude({30.0f, 40.0f, 0.0f}, 5.0f), {3.0f, 4.0f, 0.0f}, 1e-5f));
    EXPECT_EQ(Vector3::ClampMagnitude({1.0f, 0.0f, 0.0f}, 5.0f), Vector3(1.0f, 0.0f, 0.0f));
}

TEST(Vector3Test, ConversionsZeroTheMissingComponents) {
    const Vector2 flat(1.0f, 2.0f);
    EXPECT_EQ(Vector3(flat), Vector3(1.0f, 2.0f, 0.0f));
    EXPECT_EQ(Vector2(Vector3(1.0f, 2.0f, 3.0f)), flat);
    // With w = 0 a matrix translation has no effect on the converted vector; a point needs w set
    // to 1.
    EXPECT_EQ(Vector4(Vector3(1.0f, 2.0f, 3.0f)), Vector4(1.0f, 2.0f, 3.0f, 0.0f));
    // w is dropped, not divided out.
    EXPECT_EQ(Vector3(Vector4(1.0f, 2.0f, 3.0f, 4.0f)), Vector3(1.0f, 2.0f, 3.0f));
    Vector3 v(1.0f, 2.0f, 3.0f);
    // Indexing gives write access to the component, so the sum becomes 1 + 2 + 7.
    v[2] = 7.0f;
    EXPECT_EQ(v[0] + v[1] + v[2], 10.0f);
}

TEST(Vector2Test, SignedAngleIsCounterClockwisePositive) {
    // The opposite sense to headings: seen from above, turning from forward to right is clockwise,
    // yet positive for Vector3.
    EXPECT_NEAR(Vector2::SignedAngle(Vector2::right(), Vector2::up()), 90.0f, 1e-4f);
    EXPECT_NEAR(Vector2::SignedAngle(Vector2::up(), Vector2::right()), -90.0f, 1e-4f);
    EXPECT_NEAR(Vector2::Angle(Vector2::right(), Vector2::left()), 180.0f, 1e-4f);
    EXPECT_EQ(Vector2(1e-6f, 0.0f).normalized(), Vector2::zero());
    // The perpendicular is a quarter turn counter-clockwise, which fits the positive sign above.
    EXPECT_EQ(Vector2::Perpendicular(Vector2::right()), Vector2::up());
}

}  // namespace
}  // namespace engine
