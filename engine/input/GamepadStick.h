#pragma once

#include "engine/math/Vector2.h"

namespace engine {

// Turns a gamepad's left stick and d-pad into the "Horizontal"/"Vertical" pair the on-screen stick gives:
// right and up positive, length at most 1. A resting stick never reads exactly zero, so small deflections
// inside the dead zone count as none, and the rest is rescaled so the first step past it starts at zero.
class GamepadStick {
public:
    static constexpr float DEAD_ZONE = 0.2f;

    // stick: raw deflection in -1..1 with y down, as pads report it; dpad: -1, 0 or 1 per axis, y up.
    static Vector2 Axes(Vector2 stick, Vector2 dpad);
    // A raw axis value of SDL's range (-32768..32767) as -1..1.
    static float Normalised(int raw);

private:
    static Vector2 ApplyDeadZone(Vector2 stick);
};

}  // namespace engine
