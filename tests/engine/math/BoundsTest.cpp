/*
 * Checks how boxes and rectangles grow, contain and overlap, above all on their edges, where the
 * two differ: a box includes all its faces, a rectangle only its minimum edges.
 */
#include "engine/math/Bounds.h"

#include <gtest/gtest.h>

#include "engine/math/Rect.h"

namespace engine {
namespace {

TEST(BoundsTest, EncapsulateGrowsJustEnough) {
    // Built from a centre and a full size, so this box runs from -1 to 1 on each axis.
    Bounds box({0.0f, 0.0f, 0.0f}, {2.0f, 2.0f, 2.0f});
    box.Encapsulate(Vector3(3.0f, 0.0f, 0.0f));
    EXPECT_EQ(box.min(), Vector3(-1.0f, -1.0f, -1.0f));
    EXPECT_EQ(box.max(), Vector3(3.0f, 1.0f, 1.0f));
    // Only the far x face moved, so x now spans -1 to 3 and the centre shifts to 1.
    EXPECT_EQ(box.center, Vector3(1.0f, 0.0f, 0.0f));
    box.Encapsulate(Vector3(0.5f, 0.5f, 0.5f));  // already inside
    EXPECT_EQ(box.size(), Vector3(4.0f, 2.0f, 2.0f));
    box.Encapsulate(Bounds({0.0f, 5.0f, 0.0f}, {1.0f, 1.0f, 1.0f}));
    EXPECT_EQ(box.max(), Vector3(3.0f, 5.5f, 1.0f));
    // The amount is added to the full size, so each face moves out by half of it: -1 becomes -2.
    box.Expand(2.0f);
    EXPECT_EQ(box.min(), Vector3(-2.0f, -2.0f, -2.0f));
}

TEST(BoundsTest, FacesCountAsInsideAndTouchingBoxesIntersect) {
    const Bounds box({0.0f, 0.0f, 0.0f}, {2.0f, 2.0f, 2.0f});
    EXPECT_TRUE(box.Contains({1.0f, -1.0f, 0.0f}));
    EXPECT_TRUE(box.Contains({-1.0f, 1.0f, -1.0f}));
    EXPECT_FALSE(box.Contains({1.0001f, 0.0f, 0.0f}));
    // This box starts at x = 1, exactly on the other's face. The next one starts at z = 1.5,
    // leaving a gap of 0.5.
    EXPECT_TRUE(box.Intersects(Bounds({2.0f, 0.0f, 0.0f}, {2.0f, 2.0f, 2.0f})));
    EXPECT_FALSE(box.Intersects(Bounds({2.0f, 0.0f, 2.5f}, {2.0f, 2.0f, 2.0f})));
    // Each axis is clamped on its own, and a point already inside comes back unchanged.
    EXPECT_EQ(box.ClosestPoint({5.0f, 0.5f, -3.0f}), Vector3(1.0f, 0.5f, -1.0f));
    EXPECT_EQ(box.ClosestPoint({0.5f, 0.5f, 0.5f}), Vector3(0.5f, 0.5f, 0.5f));
}

TEST(RectTest, ContainsIncludesTheMinimumEdgesOnly) {
    // Given as x, y, width and height, so the maximum corner is (5, 4).
    const Rect r(1.0f, 2.0f, 4.0f, 2.0f);
    EXPECT_EQ(r.xMax(), 5.0f);
    EXPECT_EQ(r.center(), Vector2(3.0f, 3.0f));
    EXPECT_TRUE(r.Contains({1.0f, 2.0f}));
    EXPECT_FALSE(r.Contains({5.0f, 3.0f}));
    EXPECT_FALSE(r.Contains({3.0f, 4.0f}));
    EXPECT_TRUE(r.Contains({4.999f, 3.999f}));
    EXPECT_EQ(Rect::MinMaxRect(1.0f, 2.0f, 5.0f, 4.0f), r);
    EXPECT_TRUE(r.Overlaps(Rect(4.0f, 3.0f, 5.0f, 5.0f)));
    EXPECT_FALSE(r.Overlaps(Rect(5.0f, 2.0f, 1.0f, 1.0f)));  // only touching
}

}  // namespace
}  // namespace engine
