#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"

namespace engine {

// One pointer (a finger or the mouse) as handlers see it. Positions are screen pixels from the bottom left.
struct PointerEventData {
    int pointerId = 0;
    Vector2 position;
    Vector2 pressPosition;
    Ref<GameObject> hitObject;     // the topmost raycast target under the pointer, if any
    Ref<GameObject> pointerPress;  // the object that took the press
    bool used = false;

    void Use() { used = true; }
};

}  // namespace engine
