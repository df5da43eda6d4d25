/*
 * Static front for game code that keeps no state: each call asks the current runtime's InputSystem
 * afresh. Keys, axes and text pass straight through, while touch and mouse answers are worked out
 * from the system's pointer list, where the reserved mouse id tells the two apart.
 */
#include "engine/input/Input.h"

#include "engine/input/InputSystem.h"

namespace engine {
namespace {

// Only button 0 has a pointer, so the three button queries below read false for other buttons.
const Pointer* Mouse(int button) {
    return button == 0 ? InputSystem::Current().FindPointer(Pointer::MOUSE_ID) : nullptr;
}

}  // namespace

float Input::GetAxis(std::string_view axis) {
    // No smoothing: a stick and the keys both answer at once, which the steering code expects.
    return InputSystem::Current().GetAxisRaw(axis);
}

float Input::GetAxisRaw(std::string_view axis) {
    return InputSystem::Current().GetAxisRaw(axis);
}

bool Input::GetKey(KeyCode key) {
    return InputSystem::Current().GetKey(key);
}

bool Input::submitKeyDown() {
    return GetKeyDown(KeyCode::Return) || GetKeyDown(KeyCode::Space) || GetKeyDown(KeyCode::GamepadA);
}

bool Input::GetKeyDown(KeyCode key) {
    return InputSystem::Current().GetKeyDown(key);
}

bool Input::GetKeyUp(KeyCode key) {
    return InputSystem::Current().GetKeyUp(key);
}

bool Input::anyKeyDown() {
    return InputSystem::Current().anyKeyDown();
}

// A finger that ended this frame still counts, as it leaves the list at the start of the next.
int Input::touchCount() {
    int count = 0;
    for (const Pointer& p : InputSystem::Current().pointers()) count += p.isMouse() ? 0 : 1;
    return count;
}

// Counts index down over the fingers alone: in the list finger 5, mouse, finger 7, index 1 gives
// finger 7. Keep index below touchCount(), since past the end the result is a default Pointer,
// whose phase is Began.
Pointer Input::GetTouch(int index) {
    for (const Pointer& p : InputSystem::Current().pointers()) {
        if (p.isMouse()) continue;
        if (index-- == 0) return p;
    }
    return Pointer{};
}

bool Input::GetMouseButton(int button) {
    const Pointer* p = Mouse(button);
    return p && p->isDown();
}

bool Input::GetMouseButtonDown(int button) {
    const Pointer* p = Mouse(button);
    return p && p->phase == TouchPhase::Began;
}

bool Input::GetMouseButtonUp(int button) {
    const Pointer* p = Mouse(button);
    return p && (p->phase == TouchPhase::Ended || p->phase == TouchPhase::Canceled);
}

Vector2 Input::mousePosition() {
    const Pointer* p = InputSystem::Current().FindPointer(Pointer::MOUSE_ID);
    return p ? p->position : Vector2::zero();
}

std::string Input::inputString() {
    return InputSystem::Current().inputString();
}

}  // namespace engine
