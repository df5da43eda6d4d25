/*
 * Pins down the edge behaviour of small, stateless math helpers: comparisons, angles, rotations,
 * vectors, planes, splines, quaternions, colours and bits. Many tests are tables of inputs and
 * expected values that put NaN, integer extremes and exact range ends beside ordinary input. The
 * random helpers are the exception to statelessness, since they draw from the engine's shared
 * generator, so their order of draws is part of the result.
 */
#include "framework/math/MathUtils.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

#include "../../engine/math/MathAssertions.h"
#include "engine/core/Random.h"
#include "engine/math/Mathf.h"

namespace OrvexGameUtils {
namespace {

using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;
using engine::testing::VectorNear;

constexpr float NaN = std::numeric_limits<float>::quiet_NaN();

TEST(MathUtilsTest, CompareFloatTreatsNaNAsGreater) {
    struct Case {
        float a, b;
        int expected;
    };
    // NaN on either side gives 1, so swapping the arguments does not flip the sign as it does for
    // ordinary numbers. The form without a margin has no tolerance at all: 0.1 and 0.1000001
    // already differ.
    const Case cases[] = {{1.0f, 1.0f, 0}, {1.0f, 2.0f, -1}, {2.0f, 1.0f, 1},  {NaN, 1.0f, 1},
                          {1.0f, NaN, 1},  {NaN, NaN, 1},    {-0.0f, 0.0f, 0}, {0.1f, 0.1000001f, -1}};
    for (const Case& c : cases) EXPECT_EQ(MathUtils::CompareFloat(c.a, c.b), c.expected) << c.a << " " << c.b;

    const Case withMargin[] = {
        {1.0f, 1.05f, 0}, {1.0f, 2.0f, -1}, {2.0f, 1.0f, 1}, {NaN, 1.0f, 1}, {1.0f, NaN, 1}};
    for (const Case& c : withMargin) {
        EXPECT_EQ(MathUtils::CompareFloat(c.a, c.b, 0.1f), c.expected) << c.a << " " << c.b;
    }
    EXPECT_TRUE(MathUtils::IsCloseEnough(1.0f, 1.1f, 0.2f));
    // A comparison with NaN is false, so NaN is not close even to itself, however wide the margin.
    EXPECT_FALSE(MathUtils::IsCloseEnough(NaN, NaN, 1.0f));
}

TEST(MathUtilsTest, GetNextPOTIsNeverBelowTwo) {
    // Powers of two from 2 upwards stay as they are, and smaller or negative input gives 2. The
    // result tops out at 2^30, the largest power of two an int can hold, so INT_MAX gives a value
    // below itself.
    const int cases[][2] = {{0, 2},
                            {1, 2},
                            {2, 2},
                            {3, 4},
                            {1000, 1024},
                            {1025, 2048},
                            {-7, 2},
                            {1 << 30, 1 << 30},
                            {INT_MAX, 1 << 30}};
    for (const auto& c : cases) EXPECT_EQ(MathUtils::GetNextPOT(c[0]), c[1]) << c[0];
}

TEST(MathUtilsTest, ScalarHelpers) {
    // Gives the step that moves a lerp already at the first time on to the second. From 0.5 to
    // 0.75 covers 0.25 of the remaining 0.5, which is half of it.
    EXPECT_FLOAT_EQ(MathUtils::CalcIncrementalLerpTime(0.5f, 0.75f), 0.5f);
    EXPECT_FLOAT_EQ(MathUtils::CalcIncrementalLerpTime(0.0f, 0.3f), 0.3f);
    // At 1 nothing remains and the division would be by zero, so the answer is 1 even for an
    // earlier target.
    EXPECT_EQ(MathUtils::CalcIncrementalLerpTime(1.0f, 0.3f), 1.0f);
    EXPECT_FLOAT_EQ(MathUtils::RepeatSigned(370.0f, 360.0f), 10.0f);
    // The remainder keeps the sign of the input: -370 gives -10, not 350.
    EXPECT_FLOAT_EQ(MathUtils::RepeatSigned(-370.0f, 360.0f), -10.0f);
    EXPECT_FLOAT_EQ(MathUtils::RepeatSigned(-30.0f, 360.0f), -30.0f);
}

TEST(MathUtilsTest, AngleNormalisation) {
    struct Case {
        float a, expected;
    };
    // Both ends of the range are kept, so 180 and -180 do not collapse into one value. After whole
    // turns are removed the sign follows the input: 540 gives 180 and -540 gives -180.
    const Case signedCases[] = {{-190.0f, 170.0f}, {540.0f, 180.0f}, {180.0f, 180.0f}, {-180.0f, -180.0f},
                                {190.0f, -170.0f}, {360.0f, 0.0f},   {-360.0f, 0.0f},  {-540.0f, -180.0f},
                                {725.0f, 5.0f},    {-725.0f, -5.0f}};
    for (const Case& c : signedCases) EXPECT_FLOAT_EQ(MathUtils::NormalizeAngle(c.a), c.expected) << c.a;

    const Case positiveCases[] = {{-10.0f, 350.0f},
                                  {360.0f, 0.0f},
                                  {725.0f, 5.0f},
                                  {359.5f, 359.5f},
                                  // A hair below zero wraps to 360 - 1e-6, which rounds to 360 in float.
                                  {-1e-6f, 360.0f}};
    for (const Case& c : positiveCases)
        EXPECT_FLOAT_EQ(MathUtils::NormalizeAnglePositive(c.a), c.expected) << c.a;

    // NaN must come out as NaN; wrapping by repeated adding or subtracting would need care not to
    // hide it.
    EXPECT_TRUE(std::isnan(MathUtils::NormalizeAngle(NaN)));
    EXPECT_TRUE(std::isnan(MathUtils::NormalizeAnglePositive(NaN)));
}

TEST(MathUtilsTest, AngleDeltaIsTheSignedShortestTurn) {
    struct Case {
        float from, to, expected;
    };
    // From 350 to 10 the raw difference is -340, and adding 360 makes it 20. At exactly half a
    // turn the sign is not simply that of to - from: 180 to 0 gives -180, but 90 to -90 gives 180,
    // as if -90 were first taken as 270.
    const Case cases[] = {{350.0f, 10.0f, 20.0f},  {10.0f, 350.0f, -20.0f}, {0.0f, 180.0f, 180.0f},
                          {180.0f, 0.0f, -180.0f}, {-10.0f, 10.0f, 20.0f},  {720.0f, 90.0f, 90.0f},
                          {90.0f, -90.0f, 180.0f}, {0.0f, 181.0f, -179.0f}};
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(MathUtils::AngleDelta(c.from, c.to), c.expected) << c.from << " -> " << c.to;
        EXPECT_FLOAT_EQ(MathUtils::AngleAbsDelta(c.from, c.to), std::fabs(c.expected));
    }
}

TEST(MathUtilsTest, HeadingFromFlatDirection) {
    struct Case {
        float x, z, expected;
    };
    const Case cases[] = {{1.0f, 0.0f, 90.0f},
                          {-1.0f, 0.0f, -90.0f},
                          {0.0f, -1.0f, 180.0f},
                          {0.0f, 1.0f, 0.0f},
                          // Rounding past unit length is clamped, not turned into NaN.
                          {0.0f, 1.0000001f, 0.0f},
                          {0.0f, -1.0000001f, 180.0f}};
    for (const Case& c : cases) {
        EXPECT_NEAR(MathUtils::GetAngleFromDir2D(c.x, c.z), c.expected, 1e-4f) << c.x << ", " << c.z;
    }

    // Height plays no part: the flat offset is (1, 1), hence 45 degrees.
    EXPECT_NEAR(MathUtils::GetAngleToPoint2DEx({1, 7, 1}, {2, -3, 2}, 0.0f), 45.0f, 1e-4f);
    EXPECT_NEAR(MathUtils::GetAngleToPoint2DEx({0, 0, 0}, {-3, 0, 0}, 0.0f), -90.0f, 1e-4f);
    // The points differ only in height, so there is no flat direction and the last argument comes
    // back. An offset of 2e-4 on both axes is still treated the same way.
    EXPECT_EQ(MathUtils::GetAngleToPoint2DEx({1, 0, 1}, {1, 9, 1}, 33.0f), 33.0f);
    EXPECT_EQ(MathUtils::GetAngleToPoint2DEx({0, 0, 0}, {2e-4f, 0, 2e-4f}, 33.0f), 33.0f);
}

TEST(MathUtilsTest, JoystickAngleAndTilt) {
    struct Case {
        Vector2 stick;
        float angle, tilt;
    };
    // Stick values up to and including the dead zone of 0.1 give the fallback angle 12 and tilt 0.
    // Past it the tilt is the plain length, not rescaled from the edge of the zone, and is capped
    // at 1: (3, 4) has length 5. Left is 270 here, while the camera helper's angles use -90.
    const Case cases[] = {{{0.0f, 0.05f}, 12.0f, 0.0f},     {{-1.0f, 0.0f}, 270.0f, 1.0f},
                          {{3.0f, 4.0f}, 36.869896f, 1.0f}, {{0.5f, 0.0f}, 90.0f, 0.5f},
                          {{0.0f, -0.6f}, 180.0f, 0.6f},    {{0.0f, 1.0f}, 0.0f, 1.0f},
                          {{0.1f, 0.0f}, 12.0f, 0.0f}};
    for (const Case& c : cases) {
        // The result packs the angle into x and the tilt into y.
        const Vector2 result = MathUtils::GetJoyAngleAndTilt(c.stick, 12.0f, 0.1f);
        EXPECT_NEAR(result.x, c.angle, 1e-4f) << c.stick.x << ", " << c.stick.y;
        EXPECT_NEAR(result.y, c.tilt, 1e-6f) << c.stick.x << ", " << c.stick.y;
    }
}

TEST(MathUtilsTest, PlaneRotations) {
    EXPECT_TRUE(VectorNear(MathUtils::RotateY({0, 0, 1}, 90.0f), {1, 0, 0}, 1e-6f));
    EXPECT_TRUE(VectorNear(MathUtils::RotateY({1, 2, 0}, 90.0f), {0, 2, -1}, 1e-6f));
    // The same turn as the heading rotation.
    const Vector3 v(0.3f, -1.0f, 2.0f);
    EXPECT_TRUE(VectorNear(MathUtils::RotateY(v, 37.0f), Quaternion::Euler(0, 37, 0) * v, 1e-5f));
    // A positive angle turns +y towards +x, the same sense as RotateY and the opposite of
    // CameraUtils::RotateVecOnPlane.
    const Vector2 turned = MathUtils::RotateVec2({0, 1}, 90.0f);
    EXPECT_NEAR(turned.x, 1.0f, 1e-6f);
    EXPECT_NEAR(turned.y, 0.0f, 1e-6f);
    EXPECT_EQ(MathUtils::RotateVec180Y({1, 2, 3}), Vector3(-1, 2, -3));
}

TEST(MathUtilsTest, VectorHelpers) {
    const Vector3 v(1, 2, 3);
    EXPECT_EQ(MathUtils::GetXZ(v), Vector2(1, 3));
    EXPECT_EQ(MathUtils::Vec3xy(v), Vector2(1, 2));
    EXPECT_EQ(MathUtils::Vec3yz(v), Vector2(2, 3));
    // Only the part along the direction changes: y goes from 2 to 2 * 3 = 6.
    EXPECT_EQ(MathUtils::ScaleVectorAlongDirection(v, {0, 1, 0}, 3.0f), Vector3(1, 6, 3));
    EXPECT_EQ(MathUtils::ZeroVectorAlongDirection(v, {0, 0, 1}), Vector3(1, 2, 0));
    EXPECT_EQ(MathUtils::Clamp01Vector3({-1, 0.5f, 2}), Vector3(0, 0.5f, 1));
    EXPECT_EQ(MathUtils::ClampVector3({-1, 5, 2}, {0, 0, 0}, {1, 4, 3}), Vector3(0, 4, 2));
    EXPECT_EQ(MathUtils::ClampVector3({-1, 5, 2}, 0.0f, 3.0f), Vector3(0, 3, 2));
    // Components are compared one by one, so a single one off by 0.2 is enough to fail a margin of
    // 0.1.
    EXPECT_TRUE(MathUtils::VecEquals({1, 2, 3}, {1.05f, 1.95f, 3}, 0.1f));
    EXPECT_FALSE(MathUtils::VecEquals({1, 2, 3}, {1, 2.2f, 3}, 0.1f));
    EXPECT_FALSE(MathUtils::VecEquals({NaN, 2, 3}, {NaN, 2, 3}, 0.1f));
}

TEST(MathUtilsTest, PlaneProjectionAndRayIntersection) {
    const engine::Plane ground({0, 1, 0}, -2.0f);  // the points with y = 2
    EXPECT_EQ(MathUtils::ProjectPointOnPlane({3, 7, -1}, ground), Vector3(3, 2, -1));

    // The second argument is the plane's offset along its normal, with the opposite sign to
    // engine::Plane: y = 2 is 2 here but -2 above. The ray drops from 5 to 2 in 3 steps, so x
    // becomes 1 + 3 = 4.
    const Vector3 hit = MathUtils::PlaneRayInterection({0, 1, 0}, 2.0f, {1, 5, 1}, {1, -1, 0});
    EXPECT_TRUE(VectorNear(hit, {4, 2, 1}, 1e-6f));
    // A parallel ray divides by zero and the result is not finite. No flag reports this, so a
    // caller has to check the point.
    const Vector3 parallel = MathUtils::PlaneRayInterection({0, 1, 0}, 2.0f, {1, 5, 1}, {1, 0, 0});
    EXPECT_FALSE(std::isfinite(parallel.x));
}

TEST(MathUtilsTest, CatmullRomPassesThroughTheInnerPoints) {
    // The curve runs from p1 at 0 to p2 at 1; p0 and p3 only shape it in between.
    const Vector3 p0(0, 0, 0), p1(1, 1, 0), p2(2, 0, 1), p3(4, 3, 2);
    EXPECT_EQ(MathUtils::CatmullRom(p0, p1, p2, p3, 0.0f), p1);
    EXPECT_TRUE(VectorNear(MathUtils::CatmullRom(p0, p1, p2, p3, 1.0f), p2, 1e-6f));
    // On a straight evenly spaced line the spline is the line.
    EXPECT_FLOAT_EQ(MathUtils::CatmullRom(0.0f, 1.0f, 2.0f, 3.0f, 0.25f), 1.25f);
    // The vector form must match the scalar form on each component; here the y values are 0, 1, 0
    // and 3.
    EXPECT_FLOAT_EQ(MathUtils::CatmullRom(p0, p1, p2, p3, 0.5f).y,
                    MathUtils::CatmullRom(0.0f, 1.0f, 0.0f, 3.0f, 0.5f));
}

TEST(MathUtilsTest, NormalizeQuatFallsBackToIdentity) {
    const float tiny = std::numeric_limits<float>::denorm_min();
    // The square of the smallest denormal underflows to zero, so a quaternion that is not quite
    // zero still has no usable length. NaN makes the length NaN, and that too must end in
    // identity.
    const Quaternion cases[] = {{0, 0, 0, 0}, {tiny, 0, 0, 0}, {NaN, 0, 0, 1}};
    for (const Quaternion& q : cases) EXPECT_EQ(MathUtils::NormalizeQuat(q), Quaternion::identity());
    EXPECT_EQ(MathUtils::NormalizeQuat({0, 0, 0, 2}), Quaternion(0, 0, 0, 1));
    EXPECT_EQ(MathUtils::NormalizeQuat({0, 3, 0, 4}), Quaternion(0, 0.6f, 0, 0.8f));
    EXPECT_TRUE(MathUtils::QuatEquals({0, 0.6f, 0, 0.8f}, {0.01f, 0.6f, 0, 0.8f}, 0.02f));
    EXPECT_FALSE(MathUtils::QuatEquals({0, 0.6f, 0, 0.8f}, {0, 0.6f, 0, 0.7f}, 0.02f));
}

TEST(MathUtilsTest, AxisVectorsMatchTheRotation) {
    const Quaternion q = Quaternion::Euler(20, 130, -35);
    Vector3 x, y, z;
    MathUtils::GetVectors(q, x, y, z);
    EXPECT_TRUE(VectorNear(x, q * Vector3::right(), 1e-5f));
    EXPECT_TRUE(VectorNear(y, q * Vector3::up(), 1e-5f));
    EXPECT_TRUE(VectorNear(z, q * Vector3::forward(), 1e-5f));

    const engine::Matrix4x4 m = engine::Matrix4x4::TRS({5, 6, 7}, q, Vector3::one());
    // With a scale of one the third column of the matrix is the rotated forward axis; another
    // scale would stretch it.
    EXPECT_TRUE(VectorNear(MathUtils::GetMatrixVec(m, 2), z, 1e-5f));
    EXPECT_EQ(MathUtils::GetTranslation(m), Vector3(5, 6, 7));
}

TEST(MathUtilsTest, QuatDiffIsZeroForTheSameOrientation) {
    const Quaternion q = Quaternion::Euler(10, 50, 70);
    const Quaternion negated(-q.x, -q.y, -q.z, -q.w);
    EXPECT_EQ(MathUtils::GetQuatDiffSq(q, q), 0.0f);
    // A quaternion and its negation are the same rotation. Subtracting them component by component
    // would give a squared length of 4, so the measure has to compare orientations instead.
    EXPECT_NEAR(MathUtils::GetQuatDiffSq(q, negated), 0.0f, 1e-12f);
    // Half a turn about Y flips right and forward: a squared distance of 4.
    EXPECT_NEAR(MathUtils::GetQuatDiffSq(Quaternion::identity(), Quaternion::Euler(0, 180, 0)), 4.0f, 1e-5f);
}

TEST(MathUtilsTest, ColourHelpers) {
    const engine::Color c(0.1f, 0.2f, 0.3f, 0.8f);
    EXPECT_EQ(MathUtils::ReplaceAlpha(c, 0.25f), engine::Color(0.1f, 0.2f, 0.3f, 0.25f));
    EXPECT_EQ(MathUtils::ScaleAlpha(c, 0.5f), engine::Color(0.1f, 0.2f, 0.3f, 0.4f));
}

TEST(MathUtilsTest, RandomVectorsDrawInComponentOrder) {
    engine::Random::InitState(7);
    const Vector3 v = MathUtils::GetRandomVec({0, 10, 20}, {1, 11, 21});
    engine::Random::InitState(7);
    // Separate statements fix the order x, y, z. As constructor arguments the three draws could be
    // evaluated in any order, since C++ leaves that open.
    const float x = engine::Random::Range(0.0f, 1.0f);
    const float y = engine::Random::Range(10.0f, 11.0f);
    const float z = engine::Random::Range(20.0f, 21.0f);
    EXPECT_EQ(v, Vector3(x, y, z));

    // A fixed angle about an untouched axis.
    const Quaternion q = MathUtils::GetRandomQuat(90, 90, {0, 2, 0}, Vector3::zero(), Vector3::zero());
    // The axis has length 2, so it must be normalised before use. Equal limits of 90 leave the
    // angle no room to vary.
    EXPECT_TRUE(engine::testing::SameRotation(q, Quaternion::Euler(0, 90, 0), 1e-3f));
    // Euler (90, 0, 0) pitches forward down and so turns the up axis into forward.
    const Quaternion tilted = MathUtils::GetRandomQuat(90, 90, {0, 1, 0}, {90, 0, 0}, {90, 0, 0});
    EXPECT_TRUE(engine::testing::SameRotation(tilted, Quaternion::AngleAxis(90, {0, 0, 1}), 1e-3f));
}

TEST(MathUtilsTest, BitCountDifference) {
    // The result is the first count minus the second: 7 has three bits and 1 has one, hence 2.
    // Negative values count their sign bit, so -1 has 32 bits and INT_MIN has one.
    const int cases[][3] = {{7, 1, 2}, {3, 5, 0}, {1, 7, -2}, {5, 5, 0}, {-1, 0, 32}, {INT_MIN, 1, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(MathUtils::CompareNumberOfBitsSet(c[0], c[1]), c[2]) << c[0] << " " << c[1];
}

TEST(MathUtilsTest, FirstBitSetFromStartBit) {
    // The search goes upwards from the start bit: 0b1010 from bit 2 finds bit 3. A negative start
    // acts as 0. When no bit is found, as with 1 from bit 1 or a start of 40, the answer is 0,
    // which cannot be told from a hit on bit 0.
    const int cases[][3] = {{8, 0, 3},     {0, 5, 0},  {1, 1, 0},      {INT_MIN, 0, 31},
                            {0xFF, 40, 0}, {6, -3, 1}, {0b1010, 2, 3}, {-1, 31, 31}};
    for (const auto& c : cases)
        EXPECT_EQ(MathUtils::GetFirstBitSet(c[0], c[1]), c[2]) << c[0] << " from " << c[1];
}

}  // namespace
}  // namespace OrvexGameUtils
