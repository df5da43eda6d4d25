/*
 * Tests the two halves of skipping what cannot be seen on a canvas. SpritePainter::OpaqueBox
 * decides whether an image fully covers a pixel box and gives that box; CanvasOcclusion collects
 * such boxes as covers and tells whether a footprint lies wholly beneath them. A wrong yes from
 * either would make something visible disappear, so many cases sit right at the edge between yes
 * and no. The halves are tested apart, with covers written by hand.
 */
#include "engine/platform/sdl/CanvasOcclusion.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/platform/sdl/SpritePainter.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "support/AllocationCounter.h"
#include "support/RuntimeFixture.h"

namespace {

using Box = engine::CanvasOcclusion::Box;

TEST(CanvasOcclusionTest, ABoxIsHiddenOnlyWhereTheCoversTogetherFillIt) {
    struct Case {
        const char* name;
        std::vector<Box> covers;
        Box footprint;
        bool hidden;
    };
    const Box screen{{0, 0}, {540, 960}};
    // The meeting bands overlap between 480 and 481, while the gap leaves that same row open. The
    // quarters share just their edges and still count as closed. The cross leaves a 100 by 100
    // corner open at each end. A cover without width hides nothing, not even a footprint equal to
    // it.
    const Case cases[] = {
        {"no covers", {}, screen, false},
        {"one cover around it", {{{-10, -10}, {600, 1000}}}, screen, true},
        {"one cover exactly", {screen}, screen, true},
        {"one cover short by a pixel", {{{0, 0}, {540, 959}}}, screen, false},
        {"two bands meeting", {{{0, 0}, {540, 481}}, {{0, 480}, {540, 960}}}, screen, true},
        {"two bands with a gap", {{{0, 0}, {540, 480}}, {{0, 481}, {540, 960}}}, screen, false},
        {"a cross leaves the corners", {{{100, 0}, {440, 960}}, {{0, 100}, {540, 860}}}, screen, false},
        {"four quarters",
         {{{0, 0}, {270, 480}}, {{270, 0}, {540, 480}}, {{0, 480}, {270, 960}}, {{270, 480}, {540, 960}}},
         screen,
         true},
        {"a card inside a band", {{{0, 400}, {540, 600}}}, {{50, 420}, {490, 580}}, true},
        {"an empty cover", {{{0, 0}, {0, 960}}}, {{0, 0}, {0, 960}}, false},
    };
    for (const Case& c : cases) {
        // Covers add up within one object, so each case needs its own.
        engine::CanvasOcclusion occlusion;
        for (const Box& cover : c.covers) occlusion.AddCover(cover);
        EXPECT_EQ(occlusion.Hides(c.footprint), c.hidden) << c.name;
    }
}

TEST(CanvasOcclusionTest, AFrameOfCoversAndTestsAllocatesNothingOnceWarm) {
    engine::CanvasOcclusion occlusion;
    const auto frame = [&occlusion] {
        occlusion.Clear();
        // Bands 81 high at every 80 overlap by one pixel, and the last ends at 961, so together
        // they fill the 540 by 960 screen. The second query starts 2 pixels left of them and must
        // stay visible.
        for (int band = 0; band < 12; ++band)
            occlusion.AddCover({{0, 80.0f * band}, {540, 80.0f * band + 81}});
        return occlusion.Hides({{0, 0}, {540, 960}}) && !occlusion.Hides({{-2, 0}, {540, 960}});
    };
    // The first run may allocate while storage grows. The counter is created after it and so sees
    // just the second, which has to manage with the storage already there.
    EXPECT_TRUE(frame());
    stackfall_test::AllocationCounter counter;
    EXPECT_TRUE(frame());
    EXPECT_EQ(counter.count(), 0);
}

class OpaqueBoxTest : public stackfall_test::RuntimeFixture {};

TEST_F(OpaqueBoxTest, OnlyUprightUnroundedWholeImagesAtFullOpacityCoverWhatIsBeneath) {
    using engine::Sprite;
    struct Case {
        const char* name;
        std::shared_ptr<Sprite> sprite;
        ImU32 color;
        bool turned;
        float fill;
        bool opaque;
    };
    // Alpha 255 is the one fully opaque value; the see-through case has 254, a single step less.
    const ImU32 solid = IM_COL32(200, 100, 50, 255);
    const Case cases[] = {
        {"plain rectangle", nullptr, solid, false, 1.0f, true},
        {"square-cornered box", Sprite::RoundedBox("box", {10, 10}, 0.0f), solid, false, 1.0f, true},
        {"rounded box", Sprite::RoundedBox("box", {10, 10}, 4.0f), solid, false, 1.0f, false},
        {"circle", Sprite::Circle("dot", 10.0f), solid, false, 1.0f, false},
        {"icon", Sprite::Icon("star", "star", {10, 10}), solid, false, 1.0f, false},
        {"see-through", nullptr, IM_COL32(200, 100, 50, 254), false, 1.0f, false},
        {"turned", nullptr, solid, true, 1.0f, false},
        {"half filled", nullptr, solid, false, 0.5f, false},
    };
    for (const Case& c : cases) {
        auto* image = Make(c.name)->AddComponent<engine::Image>();
        image->sprite = c.sprite;
        // The image type is changed just for the partly filled case; the others keep the type the
        // component starts with.
        if (c.fill < 1.0f) {
            image->type = engine::Image::Type::Filled;
            image->SetFillAmount(c.fill);
        }
        // Bottom left, top left, top right, bottom right in y-down pixels.
        const ImVec2 upright[4] = {{10, 90}, {10, 20}, {110, 20}, {110, 90}};
        // The same box with sloping sides. Its bounding rectangle would take in corners the image
        // does not paint, so it must not count as a cover.
        const ImVec2 turned[4] = {{10, 90}, {20, 20}, {110, 30}, {100, 90}};
        ImVec2 min, max;
        const bool opaque =
            engine::SpritePainter::OpaqueBox(*image, c.turned ? turned : upright, c.color, 1.0f, min, max);
        EXPECT_EQ(opaque, c.opaque) << c.name;
        // The bounds are compared just for an accepted box; a refusal makes no promise about min
        // and max.
        if (opaque) {
            EXPECT_EQ(min.x, 10.0f) << c.name;
            EXPECT_EQ(min.y, 20.0f) << c.name;
            EXPECT_EQ(max.x, 110.0f) << c.name;
            EXPECT_EQ(max.y, 90.0f) << c.name;
        }
    }
    // A kept aspect shrinks the box it covers to the fitted one.
    auto* square = Make("square")->AddComponent<engine::Image>();
    square->sprite = Sprite::RoundedBox("box", {10, 10}, 0.0f);
    square->preserveAspect = true;
    const ImVec2 wide[4] = {{10, 90}, {10, 20}, {110, 20}, {110, 90}};
    ImVec2 min, max;
    ASSERT_TRUE(engine::SpritePainter::OpaqueBox(*square, wide, solid, 1.0f, min, max));
    // The box is 100 wide and 70 high, so a square sprite fits as 70 by 70. Centred, it leaves 15
    // on either side: 10 + 15 = 25 and 110 - 15 = 95.
    EXPECT_EQ(min.x, 25.0f);
    EXPECT_EQ(max.x, 95.0f);
}

}  // namespace
