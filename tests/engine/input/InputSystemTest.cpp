/*
 * Feeds key, pointer and text events into the input system's queue and checks what game code and
 * widgets see once a frame has run. Nothing queued is expected to show before Step(), and several
 * events may share a frame, so presses and releases are checked separately from what is held at
 * the end. The later tests carry the same events on to buttons and text fields, where a press and
 * release become a click and typed text reaches the focused field.
 */
#include "engine/input/InputSystem.h"

#include <gtest/gtest.h>

#include <string>

#include "InputTestScene.h"
#include "engine/input/Input.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "support/RuntimeFixture.h"

namespace {

using engine::Input;
using engine::InputSystem;
using engine::KeyCode;
using engine::TouchPhase;
using engine::Vector2;

class InputSystemTest : public stackfall_test::RuntimeFixture {
protected:
    // The base fixture is constructed before this member, so the reference is taken after the
    // fixture's own setup.
    InputSystem& input = InputSystem::Current();
};

TEST_F(InputSystemTest, APressAndAReleaseInOneFrameAreBothSeenAndKeyRepeatIsNoSecondPress) {
    input.QueueKey(KeyCode::W, true);
    input.QueueKey(KeyCode::W, false);
    input.QueueKey(KeyCode::Space, true);
    input.QueueKey(KeyCode::Space, true);  // the platform's key repeat
    Step();
    // The press and the release are each remembered for the frame even though they cancel out, so
    // a very quick tap is not lost. Only the held state shows the end result.
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::W));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::W));
    EXPECT_FALSE(Input::GetKey(KeyCode::W));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(Input::anyKeyDown());
    // With nothing new queued, the second frame clears the down and up flags, while Space stays
    // held because no release came.
    Step();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::W));
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::W));
    EXPECT_TRUE(Input::GetKey(KeyCode::Space));
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_FALSE(Input::anyKeyDown());
}

TEST_F(InputSystemTest, LettersAndArrowsDriveTheAxes) {
    struct Case {
        std::vector<KeyCode> held;
        float horizontal;
        float vertical;
    } cases[] = {
        {{}, 0, 0},
        {{KeyCode::W}, 0, 1},
        {{KeyCode::S}, 0, -1},
        {{KeyCode::A}, -1, 0},
        {{KeyCode::RightArrow}, 1, 0},
        {{KeyCode::UpArrow, KeyCode::LeftArrow}, -1, 1},
        {{KeyCode::A, KeyCode::D}, 0, 0},           // opposite keys cancel
        {{KeyCode::D, KeyCode::RightArrow}, 1, 0},  // the same way twice is still full tilt
    };
    for (const Case& c : cases) {
        for (KeyCode key : c.held) input.QueueKey(key, true);
        Step();
        EXPECT_EQ(Input::GetAxis("Horizontal"), c.horizontal);
        EXPECT_EQ(Input::GetAxisRaw("Vertical"), c.vertical);
        // The keys are let go and a frame is run, so that the next case starts with none held.
        for (KeyCode key : c.held) input.QueueKey(key, false);
        Step();
    }
}

TEST_F(InputSystemTest, AnAxisThatIsNotSetUpReadsZeroAndIsReportedOnce) {
    // Asked twice on purpose: both reads give zero, but only one error may be logged, or a game
    // reading the axis in each frame would flood the log.
    EXPECT_EQ(Input::GetAxis("Jump"), 0.0f);
    EXPECT_EQ(Input::GetAxis("Jump"), 0.0f);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains("Jump"));
}

TEST_F(InputSystemTest, PointersMoveThroughTheirPhasesAndTheMouseIsNoTouch) {
    input.QueuePointer(3, TouchPhase::Began, {10, 20});
    // Pressed in the same frame as the finger, yet left out of touchCount; it shows up through the
    // mouse calls.
    input.QueuePointer(engine::Pointer::MOUSE_ID, TouchPhase::Began, {5, 5});
    Step();
    EXPECT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).id, 3);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::mousePosition(), Vector2(5, 5));

    input.QueuePointer(3, TouchPhase::Moved, {30, 20});
    // Two moves in one frame add up: from (10, 20) to (40, 25) the delta is (30, 5). The press
    // position stays where the finger first came down.
    input.QueuePointer(3, TouchPhase::Moved, {40, 25});
    Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(30, 5));
    EXPECT_EQ(Input::GetTouch(0).pressPosition, Vector2(10, 20));
    // The mouse had no event in this frame, so it is still held but no longer newly pressed.
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::GetMouseButtonDown(0));

    input.QueuePointer(3, TouchPhase::Ended, {40, 25});
    input.QueuePointer(9, TouchPhase::Ended, {0, 0});  // never pressed: ignored
    Step();
    // An ended touch stays listed for one frame so that its last phase can be read; the next frame
    // drops it.
    EXPECT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    // The ignored release of pointer 9 must not count as a change either.
    EXPECT_EQ(input.pointerChanges().size(), 1u);
    Step();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputSystemTest, PointerPressAndReleaseReachTheTopmostButtonAsAClick) {
    engine::Canvas* canvas = stackfall_test::MakeScreenCanvas();
    engine::Button* lower = stackfall_test::MakeButtonAt(canvas, {500, 500}, {200, 100});
    // The buttons span x 400 to 600 and 420 to 620. They overlap at 510, where the one created
    // later is on top, and at 405 there is only the lower one.
    engine::Button* upper = stackfall_test::MakeButtonAt(canvas, {520, 500}, {200, 100});
    int lowerClicks = 0, upperClicks = 0;
    lower->onClick.Subscribe([&] { ++lowerClicks; });
    upper->onClick.Subscribe([&] { ++upperClicks; });
    Step();
    // Press and release fall in one frame and two pixels apart, and still make one click.
    input.QueuePointer(engine::Pointer::MOUSE_ID, TouchPhase::Began, {510, 500});
    input.QueuePointer(engine::Pointer::MOUSE_ID, TouchPhase::Ended, {512, 502});
    Step();
    EXPECT_EQ(upperClicks, 1);
    EXPECT_EQ(lowerClicks, 0);

    // This time the press and the release come in separate frames, which must also give a single
    // click.
    input.QueuePointer(0, TouchPhase::Began, {405, 500});  // only the lower one is here
    Step();
    input.QueuePointer(0, TouchPhase::Ended, {405, 500});
    Step();
    EXPECT_EQ(lowerClicks, 1);
}

TEST_F(InputSystemTest, LosingFocusReleasesEverythingWithoutAClick) {
    engine::Canvas* canvas = stackfall_test::MakeScreenCanvas();
    engine::Button* button = stackfall_test::MakeButtonAt(canvas, {500, 500}, {200, 100});
    int clicks = 0;
    button->onClick.Subscribe([&] { ++clicks; });
    Step();
    input.QueueKey(KeyCode::D, true);
    input.QueuePointer(1, TouchPhase::Began, {500, 500});
    Step();
    EXPECT_TRUE(button->isPressed());
    // Here the held key reports a normal release, but the pointer is cancelled, not ended, so the
    // button lets go without counting a click.
    input.QueueReleaseAll();
    Step();
    EXPECT_FALSE(Input::GetKey(KeyCode::D));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::D));
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
    EXPECT_FALSE(button->isPressed());
    EXPECT_EQ(clicks, 0);
    // The platform may still report the finger lifting after the focus was lost. The pointer is no
    // longer pressed, so this must not turn into a click.
    input.QueuePointer(1, TouchPhase::Ended, {500, 500});  // the late release of a cancelled pointer
    Step();
    EXPECT_EQ(clicks, 0);
}

TEST_F(InputSystemTest, TypingGoesIntoTheFocusedFieldOnly) {
    engine::Canvas* canvas = stackfall_test::MakeScreenCanvas();
    auto makeField = [&](const char* name) {
        engine::GameObject* go = engine::GameObject::Create(name, canvas->transform());
        engine::RectTransform::Ensure(go);
        return go->AddComponent<engine::InputField>();
    };
    engine::InputField* focused = makeField("Name");
    engine::InputField* other = makeField("Other");
    std::string ended;
    focused->onEndEdit.Subscribe([&](const std::string& text) { ended = text; });
    Step();
    // Both fields exist, but only this one is activated, so the other must stay empty.
    focused->ActivateInputField();
    input.QueueText("Bo");
    // Text queued in pieces within one frame is appended in order.
    input.QueueText("b!");
    Step();
    EXPECT_EQ(focused->text(), "Bob!");
    EXPECT_EQ(other->text(), "");
    input.QueueKey(KeyCode::Backspace, true);
    Step();
    EXPECT_EQ(focused->text(), "Bob");
    // Return finishes the editing: the handler receives the final text and the field gives up the
    // focus.
    input.QueueKey(KeyCode::Return, true);
    Step();
    EXPECT_EQ(ended, "Bob");
    EXPECT_FALSE(focused->isFocused());
}

}  // namespace
