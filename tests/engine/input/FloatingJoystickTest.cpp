/*
 * Drives an on-screen joystick with queued pointer events and reads the result from the stick and
 * from the input axes. The fixture builds a canvas and a touch controls rig, then each Pointer
 * call queues one event and runs a frame, so its effect can be checked on return. The tests follow
 * one press through its life: it fixes the ring's centre, moves tilt the stick, and a release or
 * hiding the rig lets go. Most positions are written as multiples of the ring's radius.
 */
#include "engine/input/FloatingJoystick.h"

#include <gtest/gtest.h>

#include "InputTestScene.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/TouchControlsRig.h"
#include "support/RuntimeFixture.h"

namespace {

using engine::Input;
using engine::TouchPhase;
using engine::Vector2;

class FloatingJoystickTest : public stackfall_test::RuntimeFixture {
protected:
    FloatingJoystickTest() {
        canvas = stackfall_test::MakeScreenCanvas();
        rig = engine::TouchControlsRig::Create(canvas->transform());
        stick = rig->joystick.Get();
        Step();
    }

    // Costs one frame per call, so two events sent this way never share a frame.
    void Pointer(int id, TouchPhase phase, Vector2 at) {
        engine::InputSystem::Current().QueuePointer(id, phase, at);
        Step();
    }
    bool RingShown() const { return stick->background->gameObject()->activeSelf(); }

    engine::Canvas* canvas;
    engine::TouchControlsRig* rig;
    engine::FloatingJoystick* stick;
};

TEST_F(FloatingJoystickTest, TheRingAppearsAtThePressAndTheValueIsTheClampedOffset) {
    EXPECT_FALSE(RingShown());
    const float r = stick->radius();
    ASSERT_FLOAT_EQ(r, engine::TouchControlsRig::RING_DIAMETER / 2);  // canvas scale 1 on this screen
    Pointer(0, TouchPhase::Began, {300, 400});
    EXPECT_TRUE(stick->isHeld());
    EXPECT_TRUE(RingShown());
    EXPECT_EQ(stick->background->position(), engine::Vector3(300, 400, 0));
    EXPECT_EQ(stick->value(), Vector2::zero());

    // The cases share the press at (300, 400), which remains the centre throughout. In the last
    // one the offset is (-3r, 4r), of length 5r, so the value is its direction (-0.6, 0.8) and the
    // handle stops one radius from the centre.
    struct Case {
        Vector2 finger;
        Vector2 value;
        Vector2 handle;
    } cases[] = {
        {{300 + r / 2, 400}, {0.5f, 0}, {300 + r / 2, 400}},
        {{300, 400 - r / 4}, {0, -0.25f}, {300, 400 - r / 4}},
        {{300 + 3 * r, 400}, {1, 0}, {300 + r, 400}},  // beyond the ring: full tilt, the handle on the rim
        {{300 - 3 * r, 400 + 4 * r}, {-0.6f, 0.8f}, {300 - 0.6f * r, 400 + 0.8f * r}},
    };
    for (const Case& c : cases) {
        Pointer(0, TouchPhase::Moved, c.finger);
        // Read through the axes, not from the stick, so the path from the stick into Input is
        // covered as well.
        EXPECT_NEAR(Input::GetAxis("Horizontal"), c.value.x, 1e-5f);
        EXPECT_NEAR(Input::GetAxis("Vertical"), c.value.y, 1e-5f);
        EXPECT_NEAR(stick->handle->position().x, c.handle.x, 1e-3f);
        EXPECT_NEAR(stick->handle->position().y, c.handle.y, 1e-3f);
    }
}

TEST_F(FloatingJoystickTest, TheHeldStickOverridesTheKeysAndReleasingHandsThemBack) {
    // W is never released in this test; the checks below depend on it still being down when the
    // stick lets go.
    engine::InputSystem::Current().QueueKey(engine::KeyCode::W, true);
    Step();
    EXPECT_EQ(Input::GetAxis("Vertical"), 1.0f);
    Pointer(0, TouchPhase::Began, {300, 400});
    EXPECT_EQ(Input::GetAxis("Vertical"), 0.0f);  // held at the centre: the stick says nothing
    // One full radius to the right gives exactly 1.
    Pointer(0, TouchPhase::Moved, {300 + stick->radius(), 400});
    EXPECT_EQ(Input::GetAxis("Horizontal"), 1.0f);
    Pointer(0, TouchPhase::Ended, {300 + stick->radius(), 400});
    EXPECT_FALSE(stick->isHeld());
    EXPECT_FALSE(RingShown());
    EXPECT_EQ(stick->value(), Vector2::zero());
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f);
    // The stick no longer overrides the axes, so the held W counts again.
    EXPECT_EQ(Input::GetAxis("Vertical"), 1.0f);
}

TEST_F(FloatingJoystickTest, ASecondFingerNeitherStealsNorReleasesTheStick) {
    Pointer(0, TouchPhase::Began, {300, 400});
    // This press also lands in the stick's area, but the first finger holds the stick, so neither
    // the owner nor the ring's place changes.
    Pointer(1, TouchPhase::Began, {600, 500});
    EXPECT_EQ(stick->pointerId(), 0);
    EXPECT_EQ(stick->background->position(), engine::Vector3(300, 400, 0));
    Pointer(1, TouchPhase::Ended, {600, 500});
    EXPECT_TRUE(stick->isHeld());
    // The first finger still steers after the second has come and gone.
    Pointer(0, TouchPhase::Moved, {300, 400 + stick->radius()});
    EXPECT_EQ(Input::GetAxis("Vertical"), 1.0f);
}

TEST_F(FloatingJoystickTest, ButtonsOverTheStickAreaTakeTheirPressesAndTheTopOfTheScreenIsNoStick) {
    // The button covers x 440 to 640 and y 250 to 350, inside the area where a press would
    // otherwise start the stick.
    engine::Button* button = stackfall_test::MakeButtonAt(canvas, {540, 300}, {200, 100});
    int clicks = 0;
    button->onClick.Subscribe([&] { ++clicks; });
    Step();
    Pointer(0, TouchPhase::Began, {540, 300});
    EXPECT_FALSE(stick->isHeld());
    Pointer(0, TouchPhase::Ended, {540, 300});
    EXPECT_EQ(clicks, 1);
    // The limit is 1280 on a screen 1920 high, so 1800 is well above it.
    Pointer(2, TouchPhase::Began, {540, 1800});  // above the lower two thirds
    EXPECT_FALSE(stick->isHeld());
}

TEST_F(FloatingJoystickTest, HidingTheRigLetsGoAndADeadZoneSwallowsSmallOffsets) {
    // A fraction of the radius: an offset of 0.1 is swallowed, and 0.5 passes.
    stick->deadZone = 0.2f;
    Pointer(0, TouchPhase::Began, {300, 400});
    Pointer(0, TouchPhase::Moved, {300 + 0.1f * stick->radius(), 400});
    EXPECT_EQ(stick->value(), Vector2::zero());
    Pointer(0, TouchPhase::Moved, {300 + 0.5f * stick->radius(), 400});
    // The value is not rescaled past the dead zone: half the radius reads 0.5, where rescaling
    // would give 0.375.
    EXPECT_NEAR(stick->value().x, 0.5f, 1e-5f);
    // Pointer 0 has not ended at this point, so the stick must let go without a release event.
    rig->Hide();
    Step();
    EXPECT_FALSE(rig->isShown());
    EXPECT_FALSE(stick->isHeld());
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f);
    rig->Show();
    Step();
    EXPECT_TRUE(rig->isShown());
    EXPECT_FALSE(RingShown());
    EXPECT_FALSE(stick->isHeld());  // the finger still down does not grab it back
}

TEST_F(FloatingJoystickTest, AnInstantiatedRigIsItsOwnStick) {
    engine::GameObject* copy = engine::Object::Instantiate(rig->gameObject(), canvas->transform());
    auto* copiedRig = copy->GetComponent<engine::TouchControlsRig>();
    Step();
    ASSERT_NE(copiedRig->joystick.Get(), nullptr);
    EXPECT_NE(copiedRig->joystick.Get(), stick);
    // The copy's ring must hang under the copy's own stick; a reference left on the original would
    // move the wrong ring.
    EXPECT_EQ(copiedRig->joystick->background->gameObject()->transform()->parent(),
              copiedRig->joystick->transform());
}

}  // namespace
