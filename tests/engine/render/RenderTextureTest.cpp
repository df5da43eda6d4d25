/*
 * Checks render textures as camera targets: their size limits, the record of the frame they were
 * drawn in, and how a camera and a canvas element use them. A world camera and a preview camera
 * split the layers between them, the preview camera draws into a texture, and a RawImage shows it.
 * When fitting is on, size flows from the element's rectangle to the texture and on to the
 * camera's aspect, once a frame is stepped.
 */
#include "engine/render/RenderTexture.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/RawImage.h"
#include "tests/engine/ui/UiTestCanvas.h"

namespace engine {
namespace {

TEST(RenderTextureTest, SizesStayWithinOneAndTheLargestTexture) {
    struct Case {
        int width, height, wantWidth, wantHeight;
    };
    const Case cases[] = {{512, 256, 512, 256},
                          {0, -3, 1, 1},
                          {RenderTexture::MAX_SIZE + 1, 100000, RenderTexture::MAX_SIZE, RenderTexture::MAX_SIZE}};
    for (const Case& c : cases) {
        RenderTexture made(c.width, c.height);
        // The same sizes go through the constructor and through SetSize, since both must clamp
        // alike: 0 and -3 become 1, and anything above MAX_SIZE becomes MAX_SIZE.
        RenderTexture resized(8, 8);
        resized.SetSize(c.width, c.height);
        for (const RenderTexture* t : {&made, &resized}) {
            EXPECT_EQ(t->width(), c.wantWidth) << c.width;
            EXPECT_EQ(t->height(), c.wantHeight) << c.height;
        }
    }
    RenderTexture texture(4, 4);
    EXPECT_FALSE(texture.WasDrawnInFrame(0));  // frame 0 is a real frame number, not "never"
    // Records native handle 7 and frame 12; only that exact frame counts as drawn, so 13 is
    // already too late.
    texture.MarkDrawn(7, 12);
    EXPECT_TRUE(texture.WasDrawnInFrame(12));
    EXPECT_FALSE(texture.WasDrawnInFrame(13));
    EXPECT_EQ(texture.nativeTexture(), 7u);
}

// A level camera and a preview camera that draws into a texture shown on the canvas.
class PreviewCameraTest : public UiTestCanvas {
protected:
    static constexpr int PREVIEW_LAYER = 30;

    PreviewCameraTest() {
        world = Make("World Camera")->AddComponent<Camera>();
        // Clears bit 30 and leaves the others as they were, while the preview camera below gets
        // bit 30 alone. No layer is seen by both.
        world->cullingMask &= ~(1u << PREVIEW_LAYER);
        preview = Make("Preview Camera")->AddComponent<Camera>();
        preview->cullingMask = 1u << PREVIEW_LAYER;
        preview->targetTexture = texture;
        // The last two numbers are the width and height that a fitted texture takes on later.
        view = Element("Preview", canvasObject, 160.0f, 500.0f, 760.0f, 900.0f)
                   ->gameObject()
                   ->AddComponent<RawImage>();
        view->texture = texture;
    }

    // Initialised before the constructor body runs, so the body can already hand it to the camera
    // and the view.
    std::shared_ptr<RenderTexture> texture = std::make_shared<RenderTexture>(300, 200, "Preview");
    Camera* world;
    Camera* preview;
    RawImage* view;
};

TEST_F(PreviewCameraTest, MasksKeepTheCamerasOffEachOthersLayers) {
    struct Case {
        int layer;
        bool worldSees, previewSees;
    };
    // Layers run from 0 to 31. The cases -1 and 32 must give false, because shifting a 32-bit mask
    // by such an amount is undefined in C++.
    const Case cases[] = {{0, true, false},
                          {PREVIEW_LAYER, false, true},
                          {31, true, false},
                          {-1, false, false},
                          {32, false, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(world->SeesLayer(c.layer), c.worldSees) << c.layer;
        EXPECT_EQ(preview->SeesLayer(c.layer), c.previewSees) << c.layer;
    }
    preview->cullingMask = 0;
    EXPECT_FALSE(preview->SeesLayer(PREVIEW_LAYER));
}

TEST_F(PreviewCameraTest, ATextureIsTheCamerasScreen) {
    EXPECT_FLOAT_EQ(preview->aspect(), 1.5f);
    const Rect full = preview->pixelRect();
    EXPECT_FLOAT_EQ(full.width, 300.0f);
    EXPECT_FLOAT_EQ(full.height, 200.0f);
    // The right half of a 300 pixel wide texture starts at 150 and is 150 wide, so its middle is
    // 150 + 75 = 225.
    preview->rect = {0.5f, 0.0f, 0.5f, 1.0f};
    const Rect half = preview->pixelRect();
    EXPECT_FLOAT_EQ(half.x, 150.0f);
    EXPECT_FLOAT_EQ(half.width, 150.0f);
    // The middle of the texture is the middle of the view, wherever the screen is.
    const Vector3 ahead = preview->transform()->position() + preview->transform()->forward() * 5.0f;
    const Vector3 screen = preview->WorldToScreenPoint(ahead);
    EXPECT_NEAR(screen.x, 225.0f, 1e-3f);
    EXPECT_NEAR(screen.y, 100.0f, 1e-3f);
    // The world camera keeps the screen.
    EXPECT_FLOAT_EQ(world->pixelRect().width, 1080.0f);
}

TEST_F(PreviewCameraTest, MainNeverFallsBackToATextureCamera) {
    EXPECT_EQ(Camera::main(), world);
    world->SetEnabled(false);
    // The preview camera is still enabled, but one that draws into a texture is not picked as a
    // fallback. Only the tag set next makes it the main camera.
    EXPECT_EQ(Camera::main(), nullptr);
    preview->gameObject()->SetTag(Camera::MAIN_CAMERA_TAG);
    EXPECT_EQ(Camera::main(), preview);
}

TEST_F(PreviewCameraTest, AFittedTextureFollowsItsElementAndHeadlessNothingIsDrawn) {
    Step();
    EXPECT_EQ(texture->width(), 300);  // not fitted: the texture keeps its own size
    view->fitTextureToRect = true;
    // The new size is picked up during a frame, so each change in this test needs a step before it
    // can be read.
    Step();
    EXPECT_EQ(texture->width(), 760);
    EXPECT_EQ(texture->height(), 900);
    EXPECT_FLOAT_EQ(preview->aspect(), 760.0f / 900.0f);
    // Half the screen: the canvas halves its scale and the texture its size.
    Screen::SetResolution(540, 960);
    Step();
    // The texture follows the pixels the element covers on screen: 760 × 0.5 = 380 and 900 × 0.5 =
    // 450.
    EXPECT_EQ(texture->width(), 380);
    EXPECT_EQ(texture->height(), 450);
    // An element without area still leaves a texture of one by one, the smallest size allowed.
    view->rectTransform()->SetSizeDelta({0.0f, 0.0f});
    Step();
    EXPECT_EQ(texture->width(), 1);
    EXPECT_EQ(texture->height(), 1);
    // Without a window no camera ever draws into the texture.
    EXPECT_EQ(texture->nativeTexture(), 0u);
    EXPECT_FALSE(texture->WasDrawnInFrame(Time::frameCount()));
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

}  // namespace
}  // namespace engine
