/*
 * Checks how anchors, pivot, size delta and anchored position turn into a size and world corners,
 * and how the canvas scale turns units into pixels. The first two tests hang children under a 400
 * x 300 panel and compare them with positions worked out by hand. The last one anchors an element
 * straight to the canvas and then changes the screen, so the same layout values must give new
 * pixel positions.
 */
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include "tests/engine/math/MathAssertions.h"
#include "tests/engine/ui/UiTestCanvas.h"

namespace engine {
namespace {

using testing::VectorNear;

class RectTransformTest : public UiTestCanvas {
protected:
    RectTransform* parent = nullptr;
    // The expected numbers in the first two tests depend on this position and size.
    void SetUp() override { parent = Element("Panel", canvasObject, 100.0f, 200.0f, 400.0f, 300.0f); }
};

struct LayoutCase {
    const char* what;
    Vector2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
    Rect expectedInParent;  // lower-left corner and size, from the parent's lower left
};

TEST_F(RectTransformTest, RectFollowsAnchorsOffsetsAndPivot) {
    // The size is the anchor span plus sizeDelta, and the pivot sits at anchoredPosition from the
    // anchors. In the top-right case the span is zero, so the size is 50 x 40; the pivot is at
    // (400 - 5, 300 - 5) and the lower left at (395 - 50, 295 - 40) = (345, 255).
    const LayoutCase cases[] = {
        {"centred point anchor",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {100, 50},
         {0, 0},
         {150, 125, 100, 50}},
        {"stretched, inset 10", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-20, -20}, {0, 0}, {10, 10, 380, 280}},
        {"top-right pivot", {1, 1}, {1, 1}, {1, 1}, {50, 40}, {-5, -5}, {345, 255, 50, 40}},
        {"bottom band, shifted", {0, 0}, {1, 0}, {0.5f, 0}, {0, 60}, {30, 0}, {30, 0, 400, 60}},
    };
    for (const LayoutCase& c : cases) {
        RectTransform* child = RectTransform::Ensure(Make(c.what, parent->gameObject()));
        child->SetAnchorMin(c.anchorMin);
        child->SetAnchorMax(c.anchorMax);
        child->SetPivot(c.pivot);
        child->SetSizeDelta(c.sizeDelta);
        child->SetAnchoredPosition(c.anchoredPosition);
        EXPECT_EQ(child->rect().size(), c.expectedInParent.size()) << c.what;
        const auto corners = child->GetWorldCorners();
        // The canvas maps one unit to one pixel; the parent's lower left is at (100, 200).
        const Vector3 lowerLeft(100 + c.expectedInParent.x, 200 + c.expectedInParent.y, 0);
        EXPECT_TRUE(VectorNear(corners[0], lowerLeft, 1e-3f)) << c.what;
        EXPECT_TRUE(VectorNear(
            corners[2], lowerLeft + Vector3(c.expectedInParent.width, c.expectedInParent.height, 0), 1e-3f))
            << c.what;
        EXPECT_EQ(child->anchoredPosition(), c.anchoredPosition) << c.what;
    }
}

TEST_F(RectTransformTest, OffsetsMoveEdgesAndEqualOffsetsShiftTheAnchorArea) {
    RectTransform* child = RectTransform::Ensure(Make("Stretched", parent->gameObject()));
    child->SetAnchorMin({0, 0});
    child->SetAnchorMax({1, 1});
    child->SetSizeDelta({0, 0});
    child->SetOffsetMin({10, 20});
    child->SetOffsetMax({-30, -40});
    EXPECT_EQ(child->offsetMin(), Vector2(10, 20));
    EXPECT_EQ(child->offsetMax(), Vector2(-30, -40));
    // The offsets are measured from the anchor corners: 400 - 10 - 30 = 360 and 300 - 20 - 40 =
    // 240.
    EXPECT_EQ(child->rect().size(), Vector2(360, 240));

    // A panel slid one parent width to the right keeps its size.
    child->SetOffsetMin({400, 0});
    // The offsets are set one at a time, so after the call above the width is briefly 400 - 30 -
    // 400 = -30. This second call brings it back to 400, so the setters must accept a negative
    // size on the way.
    child->SetOffsetMax({400, 0});
    EXPECT_EQ(child->rect().size(), Vector2(400, 300));
    EXPECT_TRUE(VectorNear(child->GetWorldCorners()[0], {500, 200, 0}, 1e-3f));
}

TEST_F(RectTransformTest, CanvasScalesToTheScreenAndElementsKeepTheirPlacement) {
    RectTransform* corner = RectTransform::Ensure(Make("TopRight", canvasObject));
    corner->SetAnchorMin({1, 1});
    corner->SetAnchorMax({1, 1});
    corner->SetPivot({1, 1});
    corner->SetSizeDelta({100, 100});
    corner->SetAnchoredPosition({0, 0});

    Screen::SetResolution(540, 1200);  // half the width: 0.5 pixels per unit
    Step();
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 0.5f);
    EXPECT_NEAR(canvas->size().x, 1080.0f, 1e-2f);
    EXPECT_NEAR(canvas->size().y, 2400.0f, 1e-2f);
    EXPECT_EQ(canvas->pixelRect(), Rect(0, 0, 540, 1200));
    // The 100-unit square covers 50 pixels at this scale, so its lower left is at (540 - 50, 1200
    // - 50).
    const auto corners = corner->GetWorldCorners();
    EXPECT_TRUE(VectorNear(corners[2], {540, 1200, 0}, 1e-2f));
    EXPECT_TRUE(VectorNear(corners[0], {490, 1150, 0}, 1e-2f));

    canvas->matchWidthOrHeight = 1.0f;  // now fit the height: 1200 / 1920
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 0.625f);
}

}  // namespace
}  // namespace engine
