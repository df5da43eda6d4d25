/*
 * Checks the tweeners that drive colours, alpha, volume, a camera and a UI panel against small
 * scenes built per test. A test adds the target component first and the tweener second, starts a
 * tween, advances it with UpdateAnimation, Step or Apply, and then reads the value back from the
 * target. UpdateAnimation feeds seconds straight to one tweener, Step runs engine time, and Apply
 * hands over a progress value directly. The tweeners run linearly, so the expected numbers are
 * start plus fraction times difference.
 */
#include <gtest/gtest.h>

#include "../../engine/math/MathAssertions.h"
#include "LinearTweenerFixture.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/tweening/CameraTweener.h"
#include "framework/tweening/CanvasGroupTweener.h"
#include "framework/tweening/GraphicColorTweener.h"
#include "framework/tweening/PanelTweener.h"
#include "framework/tweening/VolumeTweener.h"
#include "support/RuntimeFixture.h"

namespace OrvexGameUtils {
namespace {

using engine::Color;
using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;
using engine::testing::SameRotation;
using engine::testing::VectorNear;

// Four separate non-fatal checks, so a failure names the channel that is off. The tolerance covers
// rounding in blended values; results that are merely copied are compared with EXPECT_EQ instead.
void ExpectColorNear(const Color& actual, const Color& expected, const char* what = "") {
    EXPECT_NEAR(actual.r, expected.r, 1e-5f) << what;
    EXPECT_NEAR(actual.g, expected.g, 1e-5f) << what;
    EXPECT_NEAR(actual.b, expected.b, 1e-5f) << what;
    EXPECT_NEAR(actual.a, expected.a, 1e-5f) << what;
}

class ColorTweenersTest : public stackfall_test::LinearTweenerFixture {};

TEST_F(ColorTweenersTest, FilterColorPicksChannelsBySwitches) {
    auto* tweener = AddTweener<GraphicColorTweener>(Make("go"));
    const Color current(0.1f, 0.2f, 0.3f, 0.4f), target(0.9f, 0.8f, 0.7f, 0.6f);
    struct Case {
        // A pointer to a member of the base ColorTweener, which lets one loop call a different
        // mode switch on the same tweener for each row.
        void (ColorTweener::*mode)();
        Color expected;
    };
    const Case cases[] = {{&ColorTweener::SetToFullColor, target},
                          {&ColorTweener::SetToAlphaOnly, {0.1f, 0.2f, 0.3f, 0.6f}},
                          {&ColorTweener::SetToRGBOnly, {0.9f, 0.8f, 0.7f, 0.4f}}};
    for (const Case& c : cases) {
        (tweener->*c.mode)();
        // The tweener keeps its mode between rows, so each switch must fully undo the previous
        // one. Alpha-only, for instance, takes 0.6 from the target and leaves 0.1, 0.2, 0.3 from
        // the current colour.
        EXPECT_EQ(tweener->FilterColor(current, target), c.expected);
    }
}

TEST_F(ColorTweenersTest, GraphicTweenerFindsAGraphicBelowAndTweensItsColour) {
    engine::GameObject* root = Make("root");
    engine::GameObject* child = Make("child", root);
    // Switched off before the tweener is added, so the search for a graphic has to include
    // inactive children.
    child->SetActive(false);
    auto* image = child->AddComponent<engine::Image>();
    image->SetColor({1, 0, 0, 1});
    auto* tweener = AddTweener<GraphicColorTweener>(root);
    ASSERT_EQ(tweener->targetGraphic.Get(), image);

    tweener->TweenTo({0, 0, 1, 0}, 1.0f);
    tweener->UpdateAnimation(0.5f);
    // Half of a one-second tween from (1, 0, 0, 1) to (0, 0, 1, 0): red, blue and alpha all meet
    // at 0.5, and green has nowhere to go.
    ExpectColorNear(image->color(), {0.5f, 0, 0.5f, 0.5f});
    tweener->End();
    ExpectColorNear(image->color(), {0, 0, 1, 0});
}

TEST_F(ColorTweenersTest, AlphaTweensKeepTheColourAndStayAlphaOnly) {
    auto* image = Make("go")->AddComponent<engine::Image>();
    image->SetColor({0.2f, 0.4f, 0.6f, 1.0f});
    auto* tweener = AddTweener<GraphicColorTweener>(image->gameObject());

    tweener->TweenAlphaTo(0.0f, 0.1f);
    // Ten steps make 0.2 s, twice the tween's duration, so it has ended and the alpha is exactly
    // the target.
    Step(10, 0.02f);
    EXPECT_EQ(image->color(), Color(0.2f, 0.4f, 0.6f, 0.0f));
    // The alpha calls switch the tweener's mode and leave it switched; the mode is not restored
    // when the tween ends.
    EXPECT_FALSE(tweener->affectRGB);

    tweener->TweenAlphaFromTo(1.0f, 0.5f, 1.0f);
    // No step has run since the call, so the start alpha of 1 must have been written by
    // TweenAlphaFromTo itself.
    ExpectColorNear(image->color(), {0.2f, 0.4f, 0.6f, 1.0f}, "shown at once");
    tweener->ResetAlphaTo(0.25f);
    ExpectColorNear(image->color(), {0.2f, 0.4f, 0.6f, 0.25f});

    // Still alpha-only: a plain colour tween changes nothing but alpha until full colour is asked for.
    tweener->ResetTo({1, 1, 1, 1});
    ExpectColorNear(image->color(), {0.2f, 0.4f, 0.6f, 1.0f});
    tweener->SetToFullColor();
    tweener->ResetTo({1, 0, 0, 1});
    ExpectColorNear(image->color(), {1, 0, 0, 1});
}

TEST_F(ColorTweenersTest, CanvasGroupTweenerFadesAlphaOnly) {
    engine::GameObject* go = Make("panel");
    auto* group = go->AddComponent<engine::CanvasGroup>();
    auto* tweener = AddTweener<CanvasGroupTweener>(go);
    tweener->SetToRGBOnly();  // ignored: a group has only an alpha
    tweener->TweenTo({0.3f, 0.3f, 0.3f, 0.0f}, 1.0f);
    tweener->UpdateAnimation(0.25f);
    // A quarter of the way from alpha 1 to 0. The 0.3 values in the target have no effect.
    EXPECT_NEAR(group->alpha(), 0.75f, 1e-6f);
    // Without the limit, progress 2 would extrapolate the alpha to 1 - 2 = -1.
    tweener->Apply(2.0f);  // clamped
    EXPECT_NEAR(group->alpha(), 0.0f, 1e-6f);
}

TEST_F(ColorTweenersTest, VolumeTweenerFadesTheSource) {
    engine::GameObject* go = Make("music");
    auto* source = go->AddComponent<engine::AudioSource>();
    source->SetVolume(0.8f);
    auto* tweener = AddTweener<VolumeTweener>(go);
    // The real-time switch has an effect on per-frame updates only, so the physics-step mode must
    // be off for the fade to run while the time scale is 0.
    tweener->fixedUpdate = false;
    tweener->useUnscaledDeltaTime = true;
    engine::Time::SetTimeScale(0.0f);
    tweener->TweenTo(0.0f, 0.4f);
    Step(10, 0.02f);
    // 0.2 s of 0.4 s is half the fade: 0.8 * 0.5 = 0.4.
    EXPECT_NEAR(source->volume(), 0.4f, 1e-5f);
    // Together 21 steps, 0.42 s. The step beyond 0.4 s keeps rounding in the summed time from
    // leaving the fade just short of its end.
    Step(11, 0.02f);
    EXPECT_EQ(source->volume(), 0.0f);
}

TEST_F(ColorTweenersTest, CameraTweenerMovesTurnsAndZooms) {
    engine::GameObject* go = Make("camera");
    auto* camera = go->AddComponent<engine::Camera>();
    camera->fieldOfView = 60.0f;
    auto* tweener = AddTweener<CameraTweener>(go);

    engine::GameObject* podium = Make("podium view");
    auto* podiumCamera = podium->AddComponent<engine::Camera>();
    podium->transform()->SetPositionAndRotation({0, 10, -20}, Quaternion::Euler(30, 0, 0));
    podiumCamera->fieldOfView = 40.0f;
    // The target is built from a camera and carries its position, rotation and field of view, so
    // one tween moves all three together.
    const CameraTweenTarget target(podiumCamera);
    EXPECT_EQ(target.fov, 40.0f);

    tweener->TweenTo(target, 1.0f);
    tweener->UpdateAnimation(0.5f);
    // Midway between 60 and 40 degrees. The position is likewise half of (0, 10, -20), and the
    // pitch half of 30.
    EXPECT_NEAR(camera->fieldOfView, 50.0f, 1e-4f);
    EXPECT_TRUE(VectorNear(go->transform()->position(), {0, 5, -10}, 1e-4f));
    EXPECT_TRUE(SameRotation(go->transform()->rotation(), Quaternion::Euler(15, 0, 0), 1e-2f));
    // Unclamped, 1.7 would give a field of view of 60 - 1.7 * 20 = 26 and a height of 17.
    tweener->Apply(1.7f);  // overshooting curves are clamped
    EXPECT_TRUE(VectorNear(go->transform()->position(), {0, 10, -20}, 1e-4f));
    EXPECT_NEAR(camera->fieldOfView, 40.0f, 1e-4f);

    // A null camera is accepted and yields fixed defaults rather than a crash.
    const CameraTweenTarget none(nullptr);
    EXPECT_EQ(none.fov, 50.0f);
    EXPECT_EQ(none.pos, Vector3::zero());
    EXPECT_EQ(none.rot, Quaternion::identity());
}

TEST_F(ColorTweenersTest, PanelTweenerSlidesByCanvasSizes) {
    engine::GameObject* canvasObject = Make("canvas");
    engine::RectTransform::Ensure(canvasObject);
    auto* canvas = canvasObject->AddComponent<engine::Canvas>();
    const Vector2 size = canvas->size();
    // With a zero width the horizontal offsets below would all be zero and the checks would prove
    // nothing, so the test stops here.
    ASSERT_GT(size.x, 0.0f);

    engine::GameObject* panel = Make("panel", canvasObject);
    engine::RectTransform* rect = engine::RectTransform::Ensure(panel);
    // Anchors at the canvas corners with zero offsets make the panel exactly cover the canvas.
    // From then on the offsets are pure displacement from that place.
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({1, 1});
    rect->SetOffsetMin({0, 0});
    rect->SetOffsetMax({0, 0});
    auto* tweener = AddTweener<PanelTweener>(panel);
    ASSERT_EQ(tweener->rootCanvas.Get(), canvas);

    tweener->ResetTo({1, 0, 0});
    // Tween values count in canvas sizes, so x = 1 means one full width to the right. Both offsets
    // get the same amount, which moves the panel without stretching it.
    EXPECT_EQ(rect->offsetMin(), Vector2(size.x, 0));
    EXPECT_EQ(rect->offsetMax(), Vector2(size.x, 0));
    tweener->TweenTo({0, -1, 0}, 1.0f);
    // The start is kept in canvas units, already multiplied by the size, not as the fraction
    // passed in.
    EXPECT_EQ(tweener->startOffset, Vector3(size.x, 0, 0));
    tweener->UpdateAnimation(0.5f);
    // Halfway from (width, 0) to (0, -height), both axes at once.
    EXPECT_NEAR(rect->offsetMax().x, size.x * 0.5f, 1e-2f);
    EXPECT_NEAR(rect->offsetMax().y, -size.y * 0.5f, 1e-2f);
    tweener->End();
    EXPECT_NEAR(rect->offsetMin().y, -size.y, 1e-2f);
    EXPECT_NEAR(rect->rect().width, size.x, 1e-2f);

    // Outside a canvas the timing runs and nothing is written.
    auto* loose = AddTweener<PanelTweener>(Make("loose"));
    int ended = 0;
    // A zero duration ends at the first update, so one step is enough to see the callback.
    loose->TweenTo({1, 0, 0}, 0.0f, [&] { ++ended; });
    Step(1, 0.02f);
    EXPECT_EQ(ended, 1);
}

}  // namespace
}  // namespace OrvexGameUtils
