#include "engine/input/GamepadStick.h"

#include <algorithm>
#include <cmath>

namespace engine {

Vector2 GamepadStick::Axes(Vector2 stick, Vector2 dpad) {
    // The d-pad is a digital choice: when pressed it wins over a stick that may be drifting.
    if (dpad.x != 0.0f || dpad.y != 0.0f) {
        const float length = std::sqrt(dpad.x * dpad.x + dpad.y * dpad.y);
        return {dpad.x / length, dpad.y / length};
    }
    const Vector2 filtered = ApplyDeadZone(stick);
    return {filtered.x, -filtered.y};
}

float GamepadStick::Normalised(int raw) {
    return std::clamp(static_cast<float>(raw) / 32767.0f, -1.0f, 1.0f);
}

// Radial, so a diagonal push is not cut to a cross.
Vector2 GamepadStick::ApplyDeadZone(Vector2 stick) {
    const float length = std::sqrt(stick.x * stick.x + stick.y * stick.y);
    if (!(length > DEAD_ZONE)) return Vector2::zero();
    const float scaled = std::min((length - DEAD_ZONE) / (1.0f - DEAD_ZONE), 1.0f);
    return {stick.x / length * scaled, stick.y / length * scaled};
}

}  // namespace engine
