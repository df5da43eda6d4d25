/*
 * Checks the world-space queries of a cubic Bezier path component against shapes whose answers can
 * be worked out by hand: a straight line and a quarter circle. The tests build their paths through
 * one helper, may then pose the owning object through its transform, and query by distance, by
 * parameter or by nearest position. Distance is measured in world units from the first control
 * point, and a parameter is that distance divided by the whole length. Expected values on the arc
 * carry looser tolerances, because a cubic only approximates a circle.
 */
#include "engine/animation/BezierPath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/math/MathAssertions.h"
#include "support/AllocationCounter.h"
#include "support/RuntimeFixture.h"

namespace {

using engine::BezierPath;
using engine::Vector3;
using engine::testing::VectorNear;

constexpr float PI = 3.14159265f;
// Handle length that makes a cubic segment follow a quarter circle closely.
constexpr float ARC_HANDLE = 0.5522847f;

class BezierPathTest : public stackfall_test::RuntimeFixture {
protected:
    // Takes the points by value, so a shared list such as LINE stays intact when they are moved
    // on. The object's name matters: the error text expected for a bad point count contains
    // [path].
    BezierPath* Path(std::vector<Vector3> points) {
        auto* path = Make("path")->AddComponent<BezierPath>();
        path->SetControlPoints(std::move(points));
        return path;
    }
    // A quarter circle of radius r about the origin: from (r, 0, 0) heading +z to (0, 0, r) heading -x.
    static std::vector<Vector3> QuarterCircle(float r) {
        // Each handle leaves its anchor along the circle's tangent there. With r = 10 the second
        // point is (10, 0, 5.52), straight +z from the start, and the third is (5.52, 0, 10), so
        // the curve arrives heading -x.
        return {{r, 0, 0}, {r, 0, r * ARC_HANDLE}, {r * ARC_HANDLE, 0, r}, {0, 0, r}};
    }
    static const std::vector<Vector3> LINE;
};

// Evenly spaced points on one line make the cubic linear: the curve runs at constant speed over a
// length of 3, so halfway is exactly z = 1.5 and expected values need no arc-length table.
const std::vector<Vector3> BezierPathTest::LINE = {{0, 0, 0}, {0, 0, 1}, {0, 0, 2}, {0, 0, 3}};

TEST_F(BezierPathTest, QueriesAnswerInWorldSpaceForThePathObjectsPose) {
    // Length, middle and direction are the expected world-space results. A yaw of 90 degrees turns
    // +z into +x, so the middle moves from (0, 0, 1.5) to (1.5, 0, 0); a scale of 2 doubles the
    // length to 6 and puts the middle at z = 3.
    struct Case {
        const char* what;
        Vector3 position;
        float yaw;
        float scale;
        float length;
        Vector3 middle;
        Vector3 direction;
    } cases[] = {
        {"identity", {0, 0, 0}, 0, 1, 3, {0, 0, 1.5f}, {0, 0, 1}},
        {"moved", {10, 2, 0}, 0, 1, 3, {10, 2, 1.5f}, {0, 0, 1}},
        {"turned", {0, 0, 0}, 90, 1, 3, {1.5f, 0, 0}, {1, 0, 0}},
        {"scaled", {0, 0, 0}, 0, 2, 6, {0, 0, 3}, {0, 0, 1}},
    };
    for (const Case& c : cases) {
        BezierPath* path = Path(LINE);
        path->transform()->SetPosition(c.position);
        path->transform()->SetEulerAngles({0, c.yaw, 0});
        path->transform()->SetLocalScale(Vector3::one() * c.scale);
        EXPECT_NEAR(path->length(), c.length, 1e-4f) << c.what;
        EXPECT_TRUE(VectorNear(path->GetPointAtParameter(0.5f), c.middle, 1e-4f)) << c.what;
        // Distances are in scaled world units: the scaled path is asked for 3 of 6, not 1.5 of 3.
        EXPECT_TRUE(VectorNear(path->GetPointAtDistance(c.length / 2), c.middle, 1e-4f)) << c.what;
        EXPECT_TRUE(VectorNear(path->GetDirectionAtDistance(1), c.direction, 1e-4f)) << c.what;
    }
}

// The parameter runs with distance, not with the curve's own parameter: on an arc, equal steps of it are
// equal angles.
TEST_F(BezierPathTest, AnArcIsMeasuredAlongItsLength) {
    const float r = 10;
    BezierPath* path = Path(QuarterCircle(r));
    EXPECT_NEAR(path->length(), r * PI / 2, 0.01f);
    for (float t : {0.0f, 0.2f, 0.5f, 0.9f, 1.0f}) {
        // At t = 0.2 the angle is 18 degrees, which expects the point (9.51, 0, 3.09). The
        // expected direction is the derivative of (cos, sin), already of unit length.
        const float angle = t * PI / 2;
        EXPECT_TRUE(
            VectorNear(path->GetPointAtParameter(t), {r * std::cos(angle), 0, r * std::sin(angle)}, 0.03f))
            << t;
        EXPECT_TRUE(
            VectorNear(path->GetDirectionAtParameter(t), {-std::sin(angle), 0, std::cos(angle)}, 0.01f))
            << t;
    }
}

TEST_F(BezierPathTest, ParametersAndDistancesStopAtTheEnds) {
    BezierPath* path = Path(LINE);
    // Out-of-range input gives the end anchors exactly, hence the comparison without a tolerance.
    EXPECT_EQ(path->GetPointAtParameter(-1), Vector3(0, 0, 0));
    EXPECT_EQ(path->GetPointAtParameter(2), Vector3(0, 0, 3));
    EXPECT_EQ(path->GetPointAtDistance(-5), Vector3(0, 0, 0));
    EXPECT_EQ(path->GetPointAtDistance(50), Vector3(0, 0, 3));
    EXPECT_TRUE(VectorNear(path->GetDirectionAtDistance(50), {0, 0, 1}, 1e-5f));
}

TEST_F(BezierPathTest, TheClosestPointIsFoundOnTheRightSegment) {
    // Two segments: the quarter arc, then a straight run from (0, 0, 10) towards -x.
    std::vector<Vector3> points = QuarterCircle(10);
    // The second segment reuses the arc's last point as its first anchor, so three more points are
    // enough: 7 = 3 * 2 + 1.
    points.insert(points.end(), {{-2, 0, 10}, {-4, 0, 10}, {-6, 0, 10}});
    BezierPath* path = Path(points);
    const float arc = 10 * PI / 2;
    // Positions beside the arc share their angle with the nearest arc point, so 30 degrees means
    // 10 * PI / 6 = 5.24 along it, whatever the radius or height. The straight run adds the full
    // arc first: x = -3 is 15.71 + 3. Positions beyond either end clamp to 0 or to the total of
    // 21.71.
    struct Case {
        const char* what;
        Vector3 position;
        float distance;
    } cases[] = {
        {"before the start", {10, 0, -4}, 0},
        {"beside the arc at 30 degrees", {12 * std::cos(PI / 6), 3, 12 * std::sin(PI / 6)}, 10 * PI / 6},
        {"inside the arc at 60 degrees", {5 * std::cos(PI / 3), 0, 5 * std::sin(PI / 3)}, 10 * PI / 3},
        {"beside the straight run", {-3, -1, 11}, arc + 3},
        {"past the end", {-20, 0, 10}, arc + 6},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(path->GetClosestDistance(c.position), c.distance, 0.03f) << c.what;
        EXPECT_NEAR(path->GetClosestParameter(c.position), c.distance / path->length(), 0.002f) << c.what;
        EXPECT_TRUE(
            VectorNear(path->GetClosestPoint(c.position), path->GetPointAtDistance(c.distance), 0.05f))
            << c.what;
    }
}

TEST_F(BezierPathTest, AHandleOnItsAnchorStillGivesADirection) {
    // The first two points coincide, so the curve's derivative is zero at the start and cannot be
    // normalised. The direction has to come from the next distinct point, (4, 0, 4), which makes
    // both x and z positive.
    BezierPath* path = Path({{0, 0, 0}, {0, 0, 0}, {4, 0, 4}, {4, 0, 8}});
    const Vector3 start = path->GetDirectionAtDistance(0);
    EXPECT_NEAR(start.magnitude(), 1, 1e-4f);
    EXPECT_GT(start.x, 0);
    EXPECT_GT(start.z, 0);
}

TEST_F(BezierPathTest, PointCountsThatMakeNoWholeSegmentsAreReported) {
    // Four points form one segment and the fifth is left over. The path still works with that
    // segment alone, so its length is 3 and (0, 0, 9) plays no part.
    BezierPath* path = Path({{0, 0, 0}, {0, 0, 1}, {0, 0, 2}, {0, 0, 3}, {0, 0, 9}});
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Bezier path [path] has 5 control points, not 3n + 1"));
    EXPECT_EQ(path->segmentCount(), 1);
    EXPECT_NEAR(path->length(), 3, 1e-4f);
    // One point satisfies 3n + 1 with n = 0: there is no segment and no length, yet a query still
    // returns that point, moved with the object.
    BezierPath* single = Path({{1, 2, 3}});
    single->transform()->SetPosition({10, 0, 0});
    EXPECT_EQ(single->length(), 0);
    EXPECT_EQ(single->GetPointAtParameter(0.5f), Vector3(11, 2, 3));
    EXPECT_EQ(Path({})->length(), 0);
}

TEST_F(BezierPathTest, MovingThePathObjectIsSeenByTheNextQueryWhichAllocatesNothing) {
    BezierPath* path = Path(QuarterCircle(10));
    // Queried before the move on purpose, so that an answer kept from the old pose would show up
    // in the next query.
    const float before = path->GetClosestDistance({10, 0, 0});
    EXPECT_NEAR(before, 0, 1e-3f);
    path->transform()->SetPosition({0, 0, -5});
    // Counting begins after the first query and the move, so whatever those allocate is left out.
    stackfall_test::AllocationCounter counter;
    // The arc's centre is now (0, 0, -5), so the target lies at (10, 0, 5) relative to it. Its
    // angle is atan(0.5) = 0.464, which is 4.64 along the arc.
    EXPECT_NEAR(path->GetClosestDistance({10, 0, 0}), 10 * std::atan(0.5f), 0.03f);
    path->GetPointAtDistance(3);
    path->GetDirectionAtDistance(3);
    EXPECT_EQ(counter.count(), 0);
}

}  // namespace
