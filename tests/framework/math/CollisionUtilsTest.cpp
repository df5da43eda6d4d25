/*
 * Checks a swept test between two moving spheres and the offset a caller may still travel after
 * it. The sweep is equal to moving one point along a segment against a single sphere whose radius
 * is the sum of both, which the segment function takes directly. A result is one of three kinds:
 * no contact, overlap at the start with a penetration depth, or contact midway with a fraction t
 * of the movement. The offset calculation then branches on that kind.
 */
#include "framework/math/CollisionUtils.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "../../engine/math/MathAssertions.h"

namespace OrvexGameUtils {
namespace {

using engine::Vector3;
using engine::testing::VectorNear;

constexpr float NaN = std::numeric_limits<float>::quiet_NaN();

// A miss must leave each field at its zero value, so that no stale depth, time or normal comes
// with a false collision flag.
void ExpectNoContact(const CollisionData& data, const char* what) {
    EXPECT_FALSE(data.collision) << what;
    EXPECT_EQ(data.type, CollisionType::None) << what;
    EXPECT_EQ(data.penetration, 0.0f) << what;
    EXPECT_EQ(data.t, 0.0f) << what;
    EXPECT_EQ(data.normal, Vector3::zero()) << what;
}

// Sphere A (radius 1) stands at the origin; sphere B (radius 1) moves from bStart to bEnd.
struct SweepCase {
    const char* what;
    Vector3 bStart, bEnd;
    // When set, an overlap at the start is reported even if the movement itself ends it; when
    // clear, such a pair counts as no contact.
    bool reportNegative;
    CollisionType type;
    float penetration;
    float t;
    Vector3 normal;
};

TEST(CollisionUtilsTest, SweepCases) {
    // The radii add up to 2, so contact means a centre distance of 2. Head-on, B covers 3 of its 4
    // units before that, so t = 0.75. Off centre at z = 1.2, contact is at x = -sqrt(4 - 1.44) =
    // -1.6, which is 3.4 of 10 units, and the normal is (-1.6, 0, 1.2) / 2. A start at distance 1
    // has penetration 2 - 1 = 1. Touching without overlap, or only at the very end, is no contact.
    const SweepCase cases[] = {
        {"overlapping and moving apart, end outside",
         {1, 0, 0},
         {3, 0, 0},
         false,
         CollisionType::None,
         0,
         0,
         {}},
        {"overlapping and moving apart, reported",
         {1, 0, 0},
         {3, 0, 0},
         true,
         CollisionType::AtStart,
         1,
         0,
         {1, 0, 0}},
        {"overlapping and still inside at the end",
         {1, 0, 0},
         {0, 1, 0},
         false,
         CollisionType::AtStart,
         1,
         0,
         {1, 0, 0}},
        {"standing still and overlapping",
         {0, 1.5f, 0},
         {0, 1.5f, 0.003f},
         false,
         CollisionType::AtStart,
         0.5f,
         0,
         {0, 1, 0}},
        {"standing still and touching", {2, 0, 0}, {2, 0, 0}, false, CollisionType::None, 0, 0, {}},
        {"standing still inside by less than the margin",
         {1.99995f, 0, 0},
         {1.99995f, 0, 0},
         true,
         CollisionType::None,
         0,
         0,
         {}},
        {"head-on", {5, 0, 0}, {1, 0, 0}, false, CollisionType::MidWay, 0, 0.75f, {1, 0, 0}},
        {"ends exactly at the first touch", {5, 0, 0}, {2, 0, 0}, false, CollisionType::None, 0, 0, {}},
        {"touches just before the end",
         {5, 0, 0},
         {1.999f, 0, 0},
         false,
         CollisionType::MidWay,
         0,
         3.0f / 3.001f,
         {1, 0, 0}},
        {"sphere wholly behind the start", {3, 0, 0}, {6, 0, 0}, false, CollisionType::None, 0, 0, {}},
        {"passes at a distance", {-5, 0, 3}, {5, 0, 3}, false, CollisionType::None, 0, 0, {}},
        {"grazes within the margin",
         {-5, 0, 1.99999988f},
         {5, 0, 1.99999988f},
         false,
         CollisionType::None,
         0,
         0,
         {}},
        {"crosses off centre",
         {-5, 0, 1.2f},
         {5, 0, 1.2f},
         false,
         CollisionType::MidWay,
         0,
         0.34f,
         {-0.8f, 0, 0.6f}},
    };
    for (const SweepCase& c : cases) {
        const CollisionData data = CollisionUtils::SphereSweep(
            Vector3::zero(), Vector3::zero(), 1.0f, c.bStart, c.bEnd, 1.0f, c.reportNegative, false);
        if (c.type == CollisionType::None) {
            ExpectNoContact(data, c.what);
            continue;
        }
        EXPECT_TRUE(data.collision) << c.what;
        EXPECT_EQ(data.type, c.type) << c.what;
        EXPECT_NEAR(data.penetration, c.penetration, 1e-5f) << c.what;
        EXPECT_NEAR(data.t, c.t, 1e-5f) << c.what;
        EXPECT_TRUE(VectorNear(data.normal, c.normal, 1e-5f)) << c.what;
        if (c.type == CollisionType::MidWay) {
            // Contact at t = 1 would be a touch at the end, which counts as a miss, so midway
            // stays strictly below 1.
            EXPECT_LT(data.t, 1.0f) << c.what;
        }
    }
}

TEST(CollisionUtilsTest, SweepWorksInTheFrameOfA) {
    // A moves +x by 2 towards B standing 2.5 ahead: the same as B moving -2 towards a standing A.
    const CollisionData moving = CollisionUtils::SphereSweep({10, 0, 0}, {12, 0, 0}, 0.5f, {12.5f, 0, 0},
                                                             {12.5f, 0, 0}, 0.5f, false, false);
    EXPECT_EQ(moving.type, CollisionType::MidWay);
    // The gap of 2.5 closes to the radius sum of 1 after 1.5 of the 2 units.
    EXPECT_NEAR(moving.t, 0.75f, 1e-6f);
    EXPECT_TRUE(VectorNear(moving.normal, {1, 0, 0}, 1e-6f));
}

TEST(CollisionUtilsTest, ZeroYCollidesInPlanView) {
    const Vector3 bStart(-3, 5, 0), bEnd(3, 5, 0);
    const CollisionData flat = CollisionUtils::SphereSweep({}, {}, 0.5f, bStart, bEnd, 0.5f, false, true);
    EXPECT_EQ(flat.type, CollisionType::MidWay);
    // Seen from above, B meets the radius sum of 1 at x = -1, after 2 of its 6 units.
    EXPECT_NEAR(flat.t, 2.0f / 6.0f, 1e-6f);
    // The normal still carries the height difference of the two centres.
    EXPECT_TRUE(VectorNear(flat.normal, Vector3(-1, 5, 0).normalized(), 1e-5f));

    ExpectNoContact(CollisionUtils::SphereSweep({}, {}, 0.5f, bStart, bEnd, 0.5f, false, false), "3D");

    // The movement is purely vertical, so it vanishes in plan view and the point counts as
    // standing still at distance 0.5. Here the normal is flat, unlike the midway one above.
    const CollisionData standing =
        CollisionUtils::SphereAndSegmentCollision({0, 0, 0}, 1.0f, {0.5f, 7, 0}, {0, 3, 0}, false, true);
    EXPECT_EQ(standing.type, CollisionType::AtStart);
    EXPECT_NEAR(standing.penetration, 0.5f, 1e-6f);
    EXPECT_TRUE(VectorNear(standing.normal, {1, 0, 0}, 1e-6f));
}

TEST(CollisionUtilsTest, NonFiniteDisplacementOnlyKeepsAnOverlapAtTheStart) {
    ExpectNoContact(CollisionUtils::SphereAndSegmentCollision({}, 1.0f, {3, 0, 0}, {NaN, 0, 0}, true, false),
                    "outside");
    // The overlap is found from the start position alone, so it survives a NaN displacement even
    // with the reporting flag off.
    const CollisionData inside =
        CollisionUtils::SphereAndSegmentCollision({}, 1.0f, {0.5f, 0, 0}, {NaN, 0, 0}, false, false);
    EXPECT_EQ(inside.type, CollisionType::AtStart);
    EXPECT_NEAR(inside.penetration, 0.5f, 1e-6f);
}

TEST(CollisionUtilsTest, FinalOffsetPerContactKind) {
    const Vector3 delta(4, 0, 2);
    CollisionData none;
    // Without contact the whole movement is returned and the factor 0.5 is not applied.
    EXPECT_EQ(none.CalcFinalOffset(delta, 0.5f), delta);

    CollisionData midWay;
    midWay.collision = true;
    midWay.type = CollisionType::MidWay;
    midWay.t = 0.5f;
    // Midway scales the movement by both t and the factor: 4 * 0.5 * 0.5 = 1.
    EXPECT_EQ(midWay.CalcFinalOffset(delta, 0.5f), Vector3(1, 0, 0.5f));

    CollisionData atStart;
    atStart.collision = true;
    atStart.type = CollisionType::AtStart;
    atStart.penetration = 0.4f;
    atStart.normal = {0, 0, -1};
    // At the start the movement is ignored: the offset is the normal times 0.4 * 0.5 = 0.2, which
    // pushes the spheres apart.
    EXPECT_TRUE(VectorNear(atStart.CalcFinalOffset(delta, 0.5f), {0, 0, -0.2f}, 1e-7f));
}

}  // namespace
}  // namespace OrvexGameUtils
