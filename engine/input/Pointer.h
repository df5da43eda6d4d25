#pragma once

#include "engine/input/TouchPhase.h"
#include "engine/math/Vector2.h"

namespace engine {

// A finger or the mouse's primary button, as seen in the current frame. Positions are screen pixels from
// the bottom left. A pointer that ended stays listed for the frame it ended in.
struct Pointer {
    static constexpr int MOUSE_ID = -1;

    int id = 0;
    Vector2 position;
    Vector2 pressPosition;
    Vector2 deltaPosition;  // since the previous frame
    TouchPhase phase = TouchPhase::Began;

    bool isMouse() const { return id == MOUSE_ID; }
    bool isDown() const { return phase != TouchPhase::Ended && phase != TouchPhase::Canceled; }
};

}  // namespace engine
