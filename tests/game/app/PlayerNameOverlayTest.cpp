/*
 * Tests the name tag that follows a racer on screen: where it sits, how it leans near the edges,
 * when it hides and how its effect timers move. Init binds the tag to a racer and writes the name
 * once. After that UpdateOverlay reads the racer's state and position and places the tag, so each
 * test changes the racer, calls it and looks at the result. The screen size is shared by the
 * process and is set back in the destructor.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/app/PlayerNameOverlay.h"
#include "game/app/PlayerNamesOverlay.h"
#include "game/app/PlayerStateIndicator.h"
#include "game/racers/PlayerCharacter.h"
#include "support/AllocationCounter.h"
#include "support/RuntimeFixture.h"

namespace stackfall_test {
namespace {

using Stackfall::PlayerCharacter;
using Stackfall::UI::PlayerNameOverlay;
using Stackfall::UI::PlayerStateIndicator;

// A camera at the origin looking along +Z over a 1000 x 2000 screen, a canvas and one racer's tag with a
// timer for the magnet.
class PlayerNameOverlayTest : public RuntimeFixture {
protected:
    PlayerNameOverlayTest() {
        // A simple size to calculate with: the centre is at (500, 1000) and the aspect ratio is
        // 0.5.
        engine::Screen::SetResolution(1000, 2000);
        engine::GameObject* eye = Make("Camera");
        // The tag marks this as the main camera, since the overlay is not handed one directly.
        eye->SetTag(engine::Camera::MAIN_CAMERA_TAG);
        camera = eye->AddComponent<engine::Camera>();
        engine::GameObject* ui = Make("UI");
        engine::RectTransform::Ensure(ui);
        canvas = ui->AddComponent<engine::Canvas>();
        engine::GameObject* go = Make("NameTag", ui);
        engine::RectTransform::Ensure(go);
        tag = go->AddComponent<PlayerNameOverlay>();
        tag->nameLabel = Make("Name", go)->AddComponent<engine::Text>();
        engine::GameObject* indicatorObject = Make("Magnet", go);
        indicator = indicatorObject->AddComponent<PlayerStateIndicator>();
        indicator->barObject = Make("Bar", indicatorObject);
        // Both ways of showing progress are on, so one test can check the bar's position and its
        // scale together.
        indicator->scale = true;
        indicator->move = true;
        tag->magnetIndicator = indicator;
        racer = Make("Racer")->AddComponent<PlayerCharacter>();
        racer->playerName = "Zed";
        // The head is 2 units above the racer's position, so -2 brings it to height 0, level with
        // the camera.
        racer->transform()->SetPosition({0.0f, -2.0f, 10.0f});  // its head on the view's axis
        tag->Init(racer);
    }
    ~PlayerNameOverlayTest() override { engine::Screen::SetResolution(1080, 1920); }

    engine::Vector3 TagPosition() const { return tag->transform()->position(); }
    // Euler angles come back between 0 and 360, so a lean of -22.5 degrees reads as 337.5. Values
    // above 180 are moved down by a full turn to restore the sign.
    float TagTilt() const {
        const float z = tag->transform()->localRotation().eulerAngles().z;
        return z > 180.0f ? z - 360.0f : z;
    }

    engine::Camera* camera = nullptr;
    engine::Canvas* canvas = nullptr;
    PlayerNameOverlay* tag = nullptr;
    PlayerStateIndicator* indicator = nullptr;
    PlayerCharacter* racer = nullptr;
};

TEST_F(PlayerNameOverlayTest, TheTagSitsOverTheRacersHeadOnScreenWithItsName) {
    EXPECT_EQ(tag->nameLabel->text(), "Zed");
    tag->UpdateOverlay();
    EXPECT_TRUE(tag->gameObject()->activeSelf());
    EXPECT_NEAR(TagPosition().x, 500.0f, 0.01f);
    EXPECT_NEAR(TagPosition().y, 1000.0f, 0.01f);
    EXPECT_NEAR(TagTilt(), 0.0f, 0.01f);
}

TEST_F(PlayerNameOverlayTest, TagsLeanInwardsNearTheEdgesAndTheMarginIsClampedWhenRead) {
    struct Case {
        float vx;
        float degrees;
    };
    // The values are positions across the view, 0 at the left edge and 1 at the right. The lean is
    // 45 degrees at an edge and half that 0.1 further in, and the right side mirrors the left with
    // the opposite sign.
    for (const Case& c : {Case{0.0f, 45.0f}, Case{0.1f, 22.5f}, Case{0.5f, 0.0f}, Case{0.9f, -22.5f},
                          Case{1.0f, -45.0f}}) {
        SCOPED_TRACE(c.vx);
        EXPECT_NEAR(tag->TiltFor(c.vx), c.degrees, 1e-4f);
    }
    // A racer at the left edge of the view tilts its real tag the same way.
    const float halfWidth = 10.0f * std::tan(30.0f * 3.14159265f / 180.0f) * camera->aspect();
    racer->transform()->SetPosition({-halfWidth, -2.0f, 10.0f});
    tag->UpdateOverlay();
    EXPECT_NEAR(TagTilt(), 45.0f, 0.05f);
    EXPECT_NEAR(TagPosition().x, 0.0f, 0.5f);

    // Too wide a margin is cut to 0.45 when TiltFor reads it, and the field itself is changed.
    // Staying below 0.5 keeps the left and right zones from meeting in the middle.
    tag->rotationScrennRelativeMargin = 0.8f;
    EXPECT_NEAR(tag->TiltFor(0.0f), 45.0f, 1e-4f);
    EXPECT_FLOAT_EQ(tag->rotationScrennRelativeMargin, 0.45f);
    tag->rotationScrennRelativeMargin = 0.0f;
    // With no margin there is no lean even at the very edge, where dividing the position by the
    // margin would be 0 / 0.
    EXPECT_EQ(tag->TiltFor(0.0f), 0.0f);
}

TEST_F(PlayerNameOverlayTest, ATagBehindTheCameraOrOfADeadRacerIsHiddenNotMirrored) {
    // A point behind the camera still projects to a place on the screen, but mirrored, so the tag
    // has to be hidden rather than placed.
    racer->transform()->SetPosition({1.0f, -2.0f, -10.0f});
    tag->UpdateOverlay();
    EXPECT_FALSE(tag->gameObject()->activeSelf());
    racer->transform()->SetPosition({0.0f, -2.0f, 10.0f});
    tag->UpdateOverlay();
    EXPECT_TRUE(tag->gameObject()->activeSelf());
    racer->isDead = true;
    tag->UpdateOverlay();
    EXPECT_FALSE(tag->gameObject()->activeSelf());
    // Binding again must not bring back the tag of a dead racer.
    tag->Init(racer);
    EXPECT_FALSE(tag->gameObject()->activeSelf());
}

TEST_F(PlayerNameOverlayTest, TimersShowOnlyRunningEffectsWithTheirBarAtTheEffectsProgress) {
    tag->UpdateOverlay();
    EXPECT_FALSE(indicator->gameObject()->activeSelf());
    Stackfall::EffectState& magnet = racer->magnetState();
    magnet.active = true;
    magnet.elapsed = magnet.duration * 0.25f;
    tag->UpdateOverlay();
    EXPECT_TRUE(indicator->gameObject()->activeSelf());
    engine::Transform* bar = indicator->barObject->transform();
    // The bar slides from 0 to -1 as the effect runs out, so a quarter of the time gives -0.25.
    EXPECT_NEAR(bar->localPosition().x, -0.25f, 1e-5f);
    // The scale shrinks from 1 to 0.00001 rather than to exactly 0. A quarter of the way that is
    // 0.75 * 1 + 0.25 * 0.00001.
    EXPECT_NEAR(bar->localScale().x, 0.75f + 0.25f * 0.00001f, 1e-5f);
    magnet.elapsed = magnet.duration * 3.0f;  // clamped to the end
    tag->UpdateOverlay();
    EXPECT_NEAR(bar->localPosition().x, -1.0f, 1e-5f);
    // Without an effect to follow, the timer hides.
    indicator->Sync(nullptr);
    EXPECT_FALSE(indicator->gameObject()->activeSelf());
}

TEST_F(PlayerNameOverlayTest, PlacingTagsEachFrameWritesNoTextAndAllocatesNothing) {
    racer->magnetState().active = true;
    // Lets the work of the first update, such as showing the timer, happen before counting starts.
    tag->UpdateOverlay();
    // A marker that would be overwritten if an update wrote the name again. It is set before the
    // counter exists, so its own allocation is not counted.
    tag->nameLabel->SetText("kept");
    AllocationCounter counter;
    for (int i = 0; i < 10; ++i) {
        // Runs from x = -5 to 4 while the view reaches about 2.89 to each side, so the updates
        // cover the middle, both leaning zones and places outside the view.
        racer->transform()->SetPosition({static_cast<float>(i) - 5.0f, -2.0f, 10.0f});
        tag->UpdateOverlay();
    }
    EXPECT_EQ(counter.count(), 0);
    EXPECT_EQ(tag->nameLabel->text(), "kept");
}

}  // namespace
}  // namespace stackfall_test
