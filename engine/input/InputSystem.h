#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/RuntimeSystem.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Pointer.h"
#include "engine/math/Vector2.h"

namespace engine {

class FloatingJoystick;

// The input state of one runtime. A platform queues what happened between frames (keys, pointers, typed
// text); at the start of the frame's input phase the queue is applied in order, so a press and a release
// that arrive together still count as a press, a release and a click. Pointer presses and releases go on
// to the interface's event system, typed text to the focused input field. Nothing here reads a device.
class InputSystem : public RuntimeSystem {
public:
    static constexpr std::string_view HORIZONTAL = "Horizontal";
    static constexpr std::string_view VERTICAL = "Vertical";

    struct PointerChange {
        int id;
        TouchPhase phase;  // Began, Moved, Ended or Canceled
        Vector2 position;
    };

    static InputSystem& Current();

    // The platform's side.
    void QueueKey(KeyCode key, bool down);
    void QueuePointer(int id, TouchPhase phase, Vector2 screenPosition);
    void QueueText(std::string_view utf8);
    // Focus went elsewhere: every held key and pointer lets go, so nothing sticks down.
    void QueueReleaseAll();
    // The steering gamepad's stick and d-pad, dead zone applied, each in -1..1 (zero: no pad, or let go).
    void QueueGamepadAxes(Vector2 axes);

    // The game's side.
    bool GetKey(KeyCode key) const;
    bool GetKeyDown(KeyCode key) const;
    bool GetKeyUp(KeyCode key) const;
    bool anyKeyDown() const;
    // "Horizontal" and "Vertical": the on-screen stick while it is held, else W A S D and the arrows, else
    // the gamepad. Any other name reads 0 and is reported once.
    float GetAxisRaw(std::string_view axis);
    Vector2 keyboardAxes() const;
    Vector2 gamepadAxes() const { return gamepadAxes_; }
    const std::vector<Pointer>& pointers() const { return pointers_; }
    const Pointer* FindPointer(int id) const;
    // The pointer changes applied this frame, in order: what the interface's event system replays.
    const std::vector<PointerChange>& pointerChanges() const { return appliedPointerChanges_; }
    const std::string& inputString() const { return inputString_; }
    // Whether a text field had the focus when this frame's keys arrived: the keys were typing, not commands.
    bool wasTyping() const { return typing_; }
    // The first caller in a frame gets true: a submit key press is used by one default button only.
    bool ClaimSubmit();

    // On-screen sticks take part in the axes while enabled.
    void Register(FloatingJoystick* joystick);
    void Unregister(FloatingJoystick* joystick);
    const FloatingJoystick* activeJoystick() const;

    void OnInput() override;

private:
    enum class Kind { Key, Pointer, Text, ReleaseAll, GamepadAxes };
    struct Queued {
        Kind kind = Kind::Key;
        KeyCode key = KeyCode::None;
        bool down = false;
        PointerChange pointer{};
        std::string text;
        Vector2 axes{};
    };
    static constexpr size_t KEY_COUNT = static_cast<size_t>(KeyCode::Count);

    static constexpr Vector2 CANCELED_POSITION = {-1.0e6f, -1.0e6f};

    void ApplyKey(KeyCode key, bool down);
    void ForwardPointersToInterface();
    void TypeIntoFocusedField();
    void ApplyPointer(const PointerChange& change);
    void ReleaseEverything();
    void AgePointers();

    std::vector<Queued> queue_;
    std::vector<Queued> applying_;
    std::array<bool, KEY_COUNT> held_{};
    std::array<uint64_t, KEY_COUNT> downFrame_{};
    std::array<uint64_t, KEY_COUNT> upFrame_{};
    uint64_t frame_ = 0;
    std::vector<Pointer> pointers_;
    std::vector<PointerChange> appliedPointerChanges_;
    std::string inputString_;
    Vector2 gamepadAxes_{};
    bool typing_ = false;
    uint64_t submitClaimedFrame_ = 0;
    std::vector<FloatingJoystick*> joysticks_;
    std::vector<std::string> reportedAxes_;
};

}  // namespace engine
