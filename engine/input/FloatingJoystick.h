#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Cloneable.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/IPointerUpHandler.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class InputSystem;

// An on-screen stick that appears where a pointer goes down on its object's area (an interface element,
// so buttons above it take their presses first) and follows that pointer until it lets go. Its value, the
// handle's offset over the ring's radius (length at most 1), is what the axes "Horizontal" and "Vertical"
// read while it is held.
class FloatingJoystick : public Cloneable<FloatingJoystick, Behaviour>,
                         public IPointerDownHandler,
                         public IPointerUpHandler {
public:
    Ref<RectTransform> background;  // the ring; placed at the press
    Ref<RectTransform> handle;      // the knob, a child of the ring
    float deadZone = 0.0f;          // offsets shorter than this fraction of the radius read as 0
    bool hideWhenIdle = true;       // the ring shows only while held

    FloatingJoystick() = default;
    // A copy keeps the settings and is not held.
    FloatingJoystick(const FloatingJoystick& other);

    bool isHeld() const { return held_; }
    Vector2 value() const { return value_; }
    int pointerId() const { return pointerId_; }
    // The ring's radius in screen pixels.
    float radius() const;

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    // Follows the held pointer (the input system calls this each frame); lets go when it has gone.
    void TrackPointers(const InputSystem& input);
    void Release();

    void OnEnable() override;
    void OnDisable() override;

private:
    void MoveHandle(Vector2 screenPosition);
    void ShowRing(bool shown);

    bool held_ = false;
    int pointerId_ = 0;
    Vector2 centre_;
    Vector2 value_;
};

}  // namespace engine
