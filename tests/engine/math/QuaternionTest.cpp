/*
 * Fixes the rotation conventions and probes the inputs where quaternion formulas lose accuracy or
 * have no unique answer. Rotations are compared by orientation through SameRotation, since q and
 * -q turn vectors alike, or by their effect on probe vectors. Exact equality is kept for results
 * with a defined fallback, such as the identity for a zero direction. Euler and AngleAxis come
 * first because later tests build their inputs and expected values from them.
 */
#include "engine/math/Quaternion.h"

#include <gtest/gtest.h>

#include "engine/math/Mathf.h"
#include "tests/engine/math/MathAssertions.h"

namespace engine {
namespace {

using testing::AngleGap;
using testing::SameRotation;
using testing::VectorNear;

// The three axes expose swapped or negated components; the slanted vector mixes all of them in one
// product.
const Vector3 kProbes[] = {Vector3::forward(), Vector3::up(), Vector3::right(), {0.3f, -0.5f, 0.8f}};

TEST(QuaternionTest, HeadingTurnsForwardTowardsRight) {
    EXPECT_TRUE(
        VectorNear(Quaternion::Euler(0.0f, 90.0f, 0.0f) * Vector3::forward(), Vector3::right(), 1e-6f));
    // Negative headings and one beyond a full turn must work without being wrapped first.
    for (float heading : {-135.0f, -30.0f, 0.0f, 45.0f, 170.0f, 400.0f}) {
        const float rad = heading * Mathf::Deg2Rad;
        // Heading is measured from forward towards right, so sine goes to x and cosine to z.
        const Vector3 expected(Mathf::Sin(rad), 0.0f, Mathf::Cos(rad));
        EXPECT_TRUE(VectorNear(Quaternion::Euler(0.0f, heading, 0.0f) * Vector3::forward(), expected, 1e-5f))
            << heading;
        EXPECT_TRUE(
            VectorNear(Quaternion::AngleAxis(heading, Vector3::up()) * Vector3::forward(), expected, 1e-5f));
    }
    // A positive pitch tilts forward downwards; a positive roll turns right towards up.
    EXPECT_TRUE(VectorNear(Quaternion::Euler(30.0f, 0.0f, 0.0f) * Vector3::forward(),
                           {0.0f, -0.5f, 0.8660254f}, 1e-6f));
    EXPECT_TRUE(VectorNear(Quaternion::Euler(0.0f, 0.0f, 90.0f) * Vector3::right(), Vector3::up(), 1e-6f));
}

TEST(QuaternionTest, EulerTurnsAboutZThenXThenY) {
    const Vector3 angles[] = {
        {30.0f, 60.0f, 45.0f}, {-80.0f, 200.0f, 10.0f}, {90.0f, 15.0f, -120.0f}, {170.0f, -45.0f, 300.0f}};
    for (const Vector3& e : angles) {
        const Quaternion q = Quaternion::Euler(e);
        // The rightmost factor acts first, so this reads as z, then x, then y.
        const Quaternion steps = Quaternion::Euler(0.0f, e.y, 0.0f) * Quaternion::Euler(e.x, 0.0f, 0.0f) *
                                 Quaternion::Euler(0.0f, 0.0f, e.z);
        EXPECT_TRUE(SameRotation(q, steps, 1e-3f));
        for (const Vector3& v : kProbes) {
            // The same order built from AngleAxis and applied one turn at a time, so the check
            // does not depend on quaternion multiplication.
            const Vector3 stepwise = Quaternion::AngleAxis(e.y, Vector3::up()) *
                                     (Quaternion::AngleAxis(e.x, Vector3::right()) *
                                      (Quaternion::AngleAxis(e.z, Vector3::forward()) * v));
            EXPECT_TRUE(VectorNear(q * v, stepwise, 1e-5f)) << e.x << ", " << e.y << ", " << e.z;
        }
    }
}

TEST(QuaternionTest, EulerAnglesRoundTripIncludingThePoles) {
    // The table closes in on both poles, goes past one with a pitch of 120, and ends with headings
    // just either side of zero.
    const Vector3 angles[] = {{0.0f, 0.0f, 0.0f},     {10.0f, 20.0f, 30.0f},    {-45.0f, 200.0f, 300.0f},
                              {89.0f, 30.0f, 40.0f},  {89.99f, 30.0f, 40.0f},   {90.0f, 30.0f, 40.0f},
                              {-90.0f, 10.0f, 20.0f}, {-89.999f, 10.0f, 20.0f}, {120.0f, 10.0f, 20.0f},
                              {180.0f, 0.0f, 0.0f},   {0.0f, 359.9999f, 0.0f},  {0.0f, -0.0001f, 0.0f}};
    for (const Vector3& e : angles) {
        const Quaternion q = Quaternion::Euler(e);
        const Vector3 back = q.eulerAngles();
        for (float component : {back.x, back.y, back.z}) {
            EXPECT_GE(component, 0.0f);
            // The bound is strict, so a tiny negative angle must not come back as 360 itself.
            EXPECT_LT(component, 360.0f);
        }
        // Angles need not come back as given: (120, 10, 20) is the same orientation as (60, 190,
        // 200). Comparing rotations accepts either form.
        EXPECT_TRUE(SameRotation(Quaternion::Euler(back), q, 2e-3f)) << e.x << ", " << e.y << ", " << e.z;
        // Close to a pole, y and z can trade off against each other, and past it another triple is
        // equivalent. Only here can the components be compared directly. AngleGap still treats -45
        // and 315 as equal.
        if (Mathf::Abs(e.x) < 89.5f) {
            EXPECT_LT(AngleGap(back.x, e.x), 1e-3f);
            EXPECT_LT(AngleGap(back.y, e.y), 1e-3f);
            EXPECT_LT(AngleGap(back.z, e.z), 1e-3f);
        }
    }
    // At a pole only y - z is defined, and z is reported as 0.
    const Vector3 pole = Quaternion::Euler(90.0f, 30.0f, 10.0f).eulerAngles();
    EXPECT_LT(AngleGap(pole.x, 90.0f), 1e-3f);
    EXPECT_LT(AngleGap(pole.y, 20.0f), 1e-3f);
    EXPECT_EQ(pole.z, 0.0f);
}

TEST(QuaternionTest, LookRotationPointsForwardAndKeepsUpUpright) {
    const Vector3 directions[] = {
        Vector3::forward(), Vector3::right(), Vector3::back(), {1.0f, 2.0f, 3.0f}, {0.0f, -1.0f, 0.001f}};
    for (const Vector3& d : directions) {
        // The factor of 4 shows that the direction need not be normalized. The last direction
        // points almost straight down, where little is left of it to derive the right axis from.
        const Quaternion q = Quaternion::LookRotation(d * 4.0f);
        EXPECT_TRUE(VectorNear(q * Vector3::forward(), d.normalized(), 1e-5f));
        const Vector3 right = q * Vector3::right();
        EXPECT_NEAR(right.y, 0.0f, 1e-5f);  // the right axis stays level
        // A level right axis alone would also allow an upside-down result.
        EXPECT_GT(Vector3::Dot(q * Vector3::up(), Vector3::up()), 0.0f);
    }
    EXPECT_TRUE(SameRotation(Quaternion::LookRotation(Vector3::right()), Quaternion::Euler(0.0f, 90.0f, 0.0f),
                             1e-3f));
    // No direction means no turn, instead of NaN from normalizing zero.
    EXPECT_EQ(Quaternion::LookRotation(Vector3::zero()), Quaternion::identity());
    // Looking along up itself still looks where asked.
    for (const Vector3& d : {Vector3::up(), Vector3::down(), Vector3(1.0f, 2.0f, 3.0f)}) {
        // Here up is parallel to the direction, so their cross product is zero and cannot supply a
        // right axis. The unit-length check would catch a broken basis.
        const Quaternion q = Quaternion::LookRotation(d, d * 2.0f);
        EXPECT_NEAR(Quaternion::Dot(q, q), 1.0f, 1e-5f);
        EXPECT_TRUE(VectorNear(q * Vector3::forward(), d.normalized(), 1e-5f));
    }
    // The up argument only sets the roll: forward stays put while up tips over to the right.
    const Quaternion rolled = Quaternion::LookRotation(Vector3::forward(), Vector3::right());
    EXPECT_TRUE(VectorNear(rolled * Vector3::up(), Vector3::right(), 1e-6f));
}

TEST(QuaternionTest, FromToRotationTakesTheShortestTurnEvenForOppositeVectors) {
    // Opposite vectors have a zero cross product, so the axis of the half turn must be chosen some
    // other way. Lengths differ in some pairs because only direction should matter.
    const Vector3 pairs[][2] = {
        {Vector3::forward(), Vector3::right()}, {{1.0f, 2.0f, 3.0f}, {-2.0f, 0.5f, 1.0f}},
        {Vector3::forward(), Vector3::back()},  {Vector3::right(), Vector3::left() * 2.0f},
        {Vector3::up(), Vector3::down()},       {Vector3::up(), Vector3::up()}};
    for (const auto& pair : pairs) {
        const Quaternion q = Quaternion::FromToRotation(pair[0], pair[1]);
        EXPECT_TRUE(VectorNear(q * pair[0].normalized(), pair[1].normalized(), 1e-5f));
        // Reaching the target direction is not enough, since an extra twist about it would pass
        // the check above. The total turn must equal the angle between the vectors.
        EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), q), Vector3::Angle(pair[0], pair[1]), 1e-3f);
    }
}

TEST(QuaternionTest, SlerpHitsItsEndpointsAndTakesTheShortPath) {
    const Quaternion a = Quaternion::Euler(10.0f, 20.0f, 30.0f);
    const Quaternion b = Quaternion::Euler(-40.0f, 150.0f, 5.0f);
    // The same rotation as b with the opposite sign. A slerp that ignored the sign would take the
    // long way round to it.
    const Quaternion minusB(-b.x, -b.y, -b.z, -b.w);
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 0.0f), a, 1e-3f));
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 1.0f), b, 1e-3f));
    // t is clamped, so 7 and -1 give the endpoints.
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 7.0f), b, 1e-3f));
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, -1.0f), a, 1e-3f));
    const float total = Quaternion::Angle(a, b);
    for (float t : {0.25f, 0.5f, 0.9f}) {
        const Quaternion mid = Quaternion::Slerp(a, b, t);
        EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, minusB, t), mid, 1e-3f));
        // Equal steps of t turn through equal angles. Together with the next check this puts mid
        // on the direct arc, since its two parts add up to the total.
        EXPECT_NEAR(Quaternion::Angle(a, mid), total * t, 1e-2f);
        EXPECT_NEAR(Quaternion::Angle(mid, b), total * (1.0f - t), 1e-2f);
    }
    // 350 to 10 degrees of heading goes through 0, not through 180.
    EXPECT_TRUE(SameRotation(
        Quaternion::Slerp(Quaternion::Euler(0.0f, 350.0f, 0.0f), Quaternion::Euler(0.0f, 10.0f, 0.0f), 0.5f),
        Quaternion::identity(), 1e-3f));
    // Nearly equal rotations take the straight-line branch and stay unit length.
    const Quaternion nearA = Quaternion::Euler(10.0f, 20.0f, 30.01f);
    const Quaternion close = Quaternion::Slerp(a, nearA, 0.5f);
    EXPECT_NEAR(Quaternion::Dot(close, close), 1.0f, 1e-6f);
    // Only the z angle differs, and z acts first, so the halfway rotation is simply z = 30.005.
    EXPECT_TRUE(SameRotation(close, Quaternion::Euler(10.0f, 20.0f, 30.005f), 1e-3f));
    EXPECT_TRUE(SameRotation(Quaternion::Lerp(a, minusB, 1.0f), b, 1e-3f));
}

TEST(QuaternionTest, InverseUndoesARotation) {
    const Quaternion rotations[] = {Quaternion::Euler(10.0f, 20.0f, 30.0f),
                                    Quaternion::Euler(90.0f, 0.0f, 180.0f),
                                    Quaternion(0.0f, 2.0f, 0.0f, 2.0f)};
    for (const Quaternion& q : rotations) {
        EXPECT_TRUE(SameRotation(q * Quaternion::Inverse(q), Quaternion::identity(), 1e-3f));
        // The vector check uses the unit form, so that length cannot affect the result; the check
        // above tolerates it because SameRotation divides lengths out.
        const Quaternion unit = q.normalized();
        for (const Vector3& v : kProbes) {
            EXPECT_TRUE(VectorNear(Quaternion::Inverse(unit) * (unit * v), v, 1e-5f));
        }
    }
    // A zero quaternion has no direction to keep and becomes the identity.
    EXPECT_EQ(Quaternion(0.0f, 0.0f, 0.0f, 0.0f).normalized(), Quaternion::identity());
    EXPECT_EQ(Quaternion(), Quaternion::identity());
}

TEST(QuaternionTest, AnglesAndAxesRoundTrip) {
    float angle = 0.0f;
    Vector3 axis;
    // The axis has length 5 and comes back divided by it, as (0, 0.6, 0.8).
    Quaternion::AngleAxis(70.0f, {0.0f, 3.0f, 4.0f}).ToAngleAxis(angle, axis);
    EXPECT_NEAR(angle, 70.0f, 1e-4f);
    EXPECT_TRUE(VectorNear(axis, {0.0f, 0.6f, 0.8f}, 1e-5f));
    Quaternion::identity().ToAngleAxis(angle, axis);
    EXPECT_EQ(angle, 0.0f);
    // With no turn the axis is arbitrary; right is the fixed answer, so callers still get a unit
    // vector.
    EXPECT_EQ(axis, Vector3::right());
    EXPECT_EQ(Quaternion::AngleAxis(30.0f, Vector3::zero()), Quaternion::identity());

    const Quaternion a = Quaternion::Euler(10.0f, 20.0f, 30.0f);
    EXPECT_EQ(Quaternion::Angle(a, a), 0.0f);
    // Opposite signs are the same orientation, so the angle is 0, not 360.
    EXPECT_NEAR(Quaternion::Angle(a, Quaternion(-a.x, -a.y, -a.z, -a.w)), 0.0f, 1e-4f);
    // The cosine of half this angle differs from 1 by about 4e-9, which float cannot hold. An acos
    // of a float dot product would return 0.
    EXPECT_NEAR(Quaternion::Angle(a, a * Quaternion::AngleAxis(0.01f, Vector3::up())), 0.01f, 1e-4f);
    EXPECT_NEAR(Quaternion::Angle(a, a * Quaternion::AngleAxis(180.0f, Vector3::up())), 180.0f, 1e-3f);
}

TEST(QuaternionTest, RotateTowardsStepsByAtMostTheGivenAngle) {
    const Quaternion from = Quaternion::identity();
    const Quaternion to = Quaternion::Euler(0.0f, 90.0f, 0.0f);
    EXPECT_TRUE(SameRotation(Quaternion::RotateTowards(from, to, 30.0f), Quaternion::Euler(0.0f, 30.0f, 0.0f),
                             1e-3f));
    // The step exceeds the 90 degrees left, so the target itself is returned with no rounding.
    // With nothing left to turn, the next line must do the same.
    EXPECT_EQ(Quaternion::RotateTowards(from, to, 200.0f), to);
    EXPECT_EQ(Quaternion::RotateTowards(to, to, 5.0f), to);
}

}  // namespace
}  // namespace engine
