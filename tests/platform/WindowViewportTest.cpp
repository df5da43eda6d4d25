#include "engine/platform/sdl/WindowViewport.h"

#include <gtest/gtest.h>

namespace {

using engine::Vector2;
using engine::WindowViewport;

constexpr float PORTRAIT = 9.0f / 16.0f;

TEST(WindowViewportTest, FullscreenLetterboxesThePortraitLayoutAndAWindowFillsItsSurface) {
    struct Case {
        int width, height;
        bool letterbox;
        WindowViewport expected;
    };
    const Case cases[] = {
        {1280, 1024, true, {352, 0, 576, 1024}},   // a wide display: bars left and right
        {1920, 1080, true, {656, 0, 608, 1080}},
        {540, 960, true, {0, 0, 540, 960}},        // already portrait
        {1080, 3000, true, {0, 540, 1080, 1920}},  // taller than the layout: bars above and below
        {1280, 1024, false, {0, 0, 1280, 1024}},   // a window is never barred
    };
    for (const Case& c : cases) {
        const WindowViewport v = WindowViewport::Fit(c.width, c.height, c.letterbox, PORTRAIT);
        EXPECT_EQ(v.x, c.expected.x) << c.width << "x" << c.height;
        EXPECT_EQ(v.y, c.expected.y) << c.width << "x" << c.height;
        EXPECT_EQ(v.width, c.expected.width) << c.width << "x" << c.height;
        EXPECT_EQ(v.height, c.expected.height) << c.width << "x" << c.height;
    }
}

// Mouse positions come in window units from the top left; the game wants its picture's pixels from the
// bottom left, twice as many of them on a 2x display.
TEST(WindowViewportTest, WindowUnitsMapToThePicturesPixelsOnA2xDisplayAndBetweenBars) {
    const WindowViewport hidpi = WindowViewport::Fit(1080, 1920, false, PORTRAIT);
    const Vector2 centre = hidpi.WindowToScreen({270.0f, 480.0f}, {540.0f, 960.0f}, {1080.0f, 1920.0f});
    EXPECT_EQ(centre, Vector2(540.0f, 960.0f));
    EXPECT_EQ(hidpi.WindowToScreen({0.0f, 0.0f}, {540.0f, 960.0f}, {1080.0f, 1920.0f}), Vector2(0.0f, 1920.0f));

    const WindowViewport barred = WindowViewport::Fit(1280, 1024, true, PORTRAIT);
    const Vector2 size = {1280.0f, 1024.0f};
    EXPECT_EQ(barred.WindowToScreen({640.0f, 512.0f}, size, size), Vector2(288.0f, 512.0f));
    EXPECT_EQ(barred.WindowToScreen({352.0f, 1024.0f}, size, size), Vector2(0.0f, 0.0f));
    EXPECT_LT(barred.WindowToScreen({100.0f, 512.0f}, size, size).x, 0.0f);  // on a bar: off the picture
    for (const Vector2 p : {Vector2(0.0f, 0.0f), Vector2(288.0f, 512.0f), Vector2(575.0f, 1023.0f)}) {
        EXPECT_EQ(barred.WindowToScreen(barred.ScreenToWindow(p, size, size), size, size), p);
        EXPECT_EQ(hidpi.WindowToScreen(hidpi.ScreenToWindow(p, {540.0f, 960.0f}, {1080.0f, 1920.0f}),
                                       {540.0f, 960.0f}, {1080.0f, 1920.0f}),
                  p);
    }
}

}  // namespace
