#pragma once

#include "engine/input/KeyCode.h"

namespace engine {

// SDL key symbols to the engine's key codes; the device back key becomes Escape.
class SdlKeyMap {
public:
    static KeyCode ToKeyCode(int sdlKeycode);
};

}  // namespace engine
