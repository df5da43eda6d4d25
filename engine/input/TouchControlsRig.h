#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Cloneable.h"
#include "engine/core/Ref.h"
#include "engine/input/FloatingJoystick.h"

namespace engine {

class Transform;

// The touch controls of play: the floating stick over the lower part of the screen. Play shows the rig and
// everything else hides it; a hidden rig lets go of the stick, so the axes fall back to the keys.
class TouchControlsRig : public Cloneable<TouchControlsRig, Behaviour> {
public:
    static constexpr float RING_DIAMETER = 300.0f;  // canvas units
    static constexpr float HANDLE_DIAMETER = 130.0f;

    Ref<FloatingJoystick> joystick;

    // The standard rig under a canvas: a stick area over the lower two thirds, a ring and a handle.
    static TouchControlsRig* Create(Transform* canvas);

    void Show();
    void Hide();
    bool isShown() const;
};

}  // namespace engine
