#include "engine/platform/sdl/SdlGamepads.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>

#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "support/RuntimeFixture.h"

namespace {

using engine::Input;
using engine::InputSystem;

// Synthetic pads through SDL's virtual joysticks, driven through the same game-controller layer as real
// ones; no display is needed.
class SdlGamepadsTest : public stackfall_test::RuntimeFixture {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(pads.Open(error)) << error;
    }
    void TearDown() override {
        pads.Close();
    }

    // Attaches a pad that SDL maps as a standard controller (axes and buttons in SDL's own order).
    static int AttachPad() {
        const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                                    SDL_CONTROLLER_BUTTON_MAX, 0);
        EXPECT_GE(index, 0) << SDL_GetError();
        return index;
    }
    static SDL_Joystick* Joystick(int index) {
        return SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(index));
    }

    // What the window does before each frame: the pads' events, then their axes; then the frame.
    void Frame() {
        SDL_Event event;
        while (SDL_PollEvent(&event)) pads.Handle(event, InputSystem::Current());
        pads.QueueAxes(InputSystem::Current());
        Step();
    }

    void Press(SDL_Joystick* stick, SDL_GameControllerButton button) {
        SDL_JoystickSetVirtualButton(stick, button, SDL_PRESSED);
        Frame();
    }
    void Release(SDL_Joystick* stick, SDL_GameControllerButton button) {
        SDL_JoystickSetVirtualButton(stick, button, SDL_RELEASED);
        Frame();
    }

    engine::SdlGamepads pads;
};

TEST_F(SdlGamepadsTest, APadsStickAndDpadSteerAndItsButtonsAreTheBackSubmitAndPauseKeys) {
    const int index = AttachPad();
    Frame();
    ASSERT_EQ(pads.count(), 1);
    SDL_Joystick* stick = Joystick(index);
    ASSERT_NE(stick, nullptr);

    SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTY, -32768);  // pushed up
    Frame();
    EXPECT_EQ(Input::GetAxisRaw("Vertical"), 1.0f);
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 0.0f);
    SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTY, 3000);  // drift
    Frame();
    EXPECT_EQ(Input::GetAxisRaw("Vertical"), 0.0f);
    Press(stick, SDL_CONTROLLER_BUTTON_DPAD_LEFT);
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), -1.0f);
    Release(stick, SDL_CONTROLLER_BUTTON_DPAD_LEFT);
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 0.0f);

    Press(stick, SDL_CONTROLLER_BUTTON_A);
    EXPECT_TRUE(Input::submitKeyDown());
    Release(stick, SDL_CONTROLLER_BUTTON_A);
    Press(stick, SDL_CONTROLLER_BUTTON_B);
    EXPECT_TRUE(Input::backKeyDown());
    Release(stick, SDL_CONTROLLER_BUTTON_B);
    Press(stick, SDL_CONTROLLER_BUTTON_START);
    EXPECT_TRUE(Input::pauseKeyDown());
    EXPECT_FALSE(Input::submitKeyDown());
    SDL_JoystickDetachVirtual(index);
}

TEST_F(SdlGamepadsTest, TheFirstPadSteersAndWhenItGoesItsAxesAndButtonsLetGoAtOnce) {
    const int first = AttachPad();
    Frame();
    SDL_Joystick* firstStick = Joystick(first);
    AttachPad();
    Frame();
    ASSERT_EQ(pads.count(), 2);
    SDL_Joystick* secondStick = Joystick(1);

    SDL_JoystickSetVirtualAxis(firstStick, SDL_CONTROLLER_AXIS_LEFTX, 32767);
    SDL_JoystickSetVirtualAxis(secondStick, SDL_CONTROLLER_AXIS_LEFTX, -32768);
    SDL_JoystickSetVirtualButton(firstStick, SDL_CONTROLLER_BUTTON_A, SDL_PRESSED);
    Frame();
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 1.0f);
    EXPECT_TRUE(Input::GetKey(engine::KeyCode::GamepadA));

    // Pulled mid-match: the next frame already has the other pad's stick and no A held.
    SDL_JoystickDetachVirtual(first);
    Frame();
    EXPECT_EQ(pads.count(), 1);
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), -1.0f);
    EXPECT_FALSE(Input::GetKey(engine::KeyCode::GamepadA));

    SDL_JoystickDetachVirtual(0);  // the second pad is device 0 now
    Frame();
    EXPECT_EQ(pads.count(), 0);
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 0.0f);
}

}  // namespace
