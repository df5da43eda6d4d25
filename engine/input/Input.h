#pragma once

#include <string>
#include <string_view>

#include "engine/input/KeyCode.h"
#include "engine/input/Pointer.h"

namespace engine {

// What the game reads: the current runtime's input state (see InputSystem).
class Input {
public:
    static float GetAxis(std::string_view axis);
    static float GetAxisRaw(std::string_view axis);
    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    // Escape on a keyboard, the back key on a device, B on a gamepad.
    static bool backKeyDown() { return GetKeyDown(KeyCode::Escape) || GetKeyDown(KeyCode::GamepadB); }
    // Enter, Space or a gamepad's A: what presses the top screen's default button.
    static bool submitKeyDown();
    // P or a gamepad's Start: what asks a running match to pause.
    static bool pauseKeyDown() { return GetKeyDown(KeyCode::P) || GetKeyDown(KeyCode::GamepadStart); }
    static bool anyKeyDown();

    // Fingers only; the mouse is a pointer but not a touch.
    static int touchCount();
    static Pointer GetTouch(int index);
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static Vector2 mousePosition();
    static std::string inputString();
};

}  // namespace engine
