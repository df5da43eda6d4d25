#include <gtest/gtest.h>

#include <cmath>

#include "InputTestScene.h"
#include "engine/input/GamepadStick.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/DefaultButton.h"
#include "support/RuntimeFixture.h"

namespace {

using engine::GamepadStick;
using engine::Input;
using engine::InputSystem;
using engine::KeyCode;
using engine::Vector2;

TEST(GamepadStickTest, DeadZoneRescaleAndTheDpad) {
    struct Case {
        Vector2 stick;  // y down, as pads report it
        Vector2 dpad;
        Vector2 expected;  // y up
    };
    const float diagonal = std::sqrt(0.5f);
    const Case cases[] = {
        {{0.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 0.0f}},
        {{0.15f, -0.1f}, {0.0f, 0.0f}, {0.0f, 0.0f}},   // drift inside the dead zone
        {{0.2f, 0.0f}, {0.0f, 0.0f}, {0.0f, 0.0f}},     // its edge still counts as rest
        {{0.6f, 0.0f}, {0.0f, 0.0f}, {0.5f, 0.0f}},     // rescaled: half-way past the zone reads half
        {{0.0f, -1.0f}, {0.0f, 0.0f}, {0.0f, 1.0f}},    // pushed up reads up
        {{1.0f, 1.0f}, {0.0f, 0.0f}, {diagonal, -diagonal}},  // a corner is still length 1
        {{0.9f, 0.0f}, {-1.0f, 0.0f}, {-1.0f, 0.0f}},   // the d-pad wins over the stick
        {{0.0f, 0.0f}, {1.0f, 1.0f}, {diagonal, diagonal}},
    };
    for (const Case& c : cases) {
        const Vector2 axes = GamepadStick::Axes(c.stick, c.dpad);
        EXPECT_NEAR(axes.x, c.expected.x, 1e-5f) << c.stick.x << "," << c.stick.y;
        EXPECT_NEAR(axes.y, c.expected.y, 1e-5f) << c.stick.x << "," << c.stick.y;
    }
    EXPECT_EQ(GamepadStick::Normalised(32767), 1.0f);
    EXPECT_EQ(GamepadStick::Normalised(-32768), -1.0f);
    EXPECT_EQ(GamepadStick::Normalised(0), 0.0f);
}

class GamepadInputTest : public stackfall_test::RuntimeFixture {
protected:
    InputSystem& input = InputSystem::Current();
};

TEST_F(GamepadInputTest, ThePadFeedsTheAxesWhileNoKeySteersAndLetsGoWithTheFocus) {
    input.QueueGamepadAxes({0.5f, -0.25f});
    Step();
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 0.5f);
    EXPECT_EQ(Input::GetAxisRaw("Vertical"), -0.25f);
    input.QueueKey(KeyCode::A, true);
    Step();
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), -1.0f);  // a held key wins
    EXPECT_EQ(Input::GetAxisRaw("Vertical"), 0.0f);
    input.QueueKey(KeyCode::A, false);
    Step();
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 0.5f);
    input.QueueReleaseAll();
    Step();
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 0.0f);
    EXPECT_EQ(Input::GetAxisRaw("Vertical"), 0.0f);
}

TEST_F(GamepadInputTest, PadButtonsAreTheBackSubmitAndPauseKeys) {
    struct Case {
        KeyCode key;
        bool back, submit, pause;
    };
    const Case cases[] = {
        {KeyCode::GamepadB, true, false, false},   {KeyCode::Escape, true, false, false},
        {KeyCode::GamepadA, false, true, false},   {KeyCode::Return, false, true, false},
        {KeyCode::Space, false, true, false},      {KeyCode::GamepadStart, false, false, true},
        {KeyCode::P, false, false, true},          {KeyCode::W, false, false, false},
    };
    for (const Case& c : cases) {
        input.QueueKey(c.key, true);
        Step();
        EXPECT_EQ(Input::backKeyDown(), c.back) << static_cast<int>(c.key);
        EXPECT_EQ(Input::submitKeyDown(), c.submit) << static_cast<int>(c.key);
        EXPECT_EQ(Input::pauseKeyDown(), c.pause) << static_cast<int>(c.key);
        input.QueueKey(c.key, false);
        Step();
    }
}

// Two default buttons: the one drawn over the other's centre covers it; each press goes to one button.
TEST_F(GamepadInputTest, TheSubmitKeyPressesTheUncoveredDefaultButtonOnce) {
    engine::Canvas* canvas = stackfall_test::MakeScreenCanvas();
    engine::Button* below = stackfall_test::MakeButtonAt(canvas, {540.0f, 960.0f}, {400.0f, 200.0f});
    engine::Button* other = stackfall_test::MakeButtonAt(canvas, {540.0f, 300.0f}, {400.0f, 200.0f});
    int belowPresses = 0, otherPresses = 0;
    below->onClick.Subscribe([&] { ++belowPresses; });
    other->onClick.Subscribe([&] { ++otherPresses; });
    auto* belowDefault = below->gameObject()->AddComponent<engine::DefaultButton>();
    auto* otherDefault = other->gameObject()->AddComponent<engine::DefaultButton>();
    engine::GameObject* shown = engine::GameObject::Create("Highlight");
    otherDefault->whileShown = shown;
    Step();

    // Both may be pressed; one key press reaches one of them.
    input.QueueKey(KeyCode::Return, true);
    Step(3);
    EXPECT_EQ(belowPresses + otherPresses, 1);

    // A veil over the first one's centre takes the press, and the other is default only while shown.
    stackfall_test::MakeButtonAt(canvas, {540.0f, 960.0f}, {1080.0f, 400.0f})->SetInteractable(false);
    shown->SetActive(false);
    Step();
    EXPECT_FALSE(belowDefault->CanBePressed());
    EXPECT_FALSE(otherDefault->CanBePressed());
    input.QueueKey(KeyCode::Return, false);
    input.QueueKey(KeyCode::GamepadA, true);
    Step(3);
    EXPECT_EQ(belowPresses + otherPresses, 1);
    shown->SetActive(true);
    Step();
    EXPECT_TRUE(otherDefault->CanBePressed());
}

}  // namespace
