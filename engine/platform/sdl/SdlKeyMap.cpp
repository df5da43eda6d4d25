/*
 * Translates SDL key symbols to engine keys, letters and digits by their offset within a range and
 * the rest through a table of cases.
 */
#include "engine/platform/sdl/SdlKeyMap.h"

#include <SDL_keycode.h>

namespace engine {

KeyCode SdlKeyMap::ToKeyCode(int key) {
    // SDLK_c - SDLK_a is 2, so C lands two places after KeyCode::A. This relies on KeyCode
    // declaring its letters consecutively and in alphabetical order.
    if (key >= SDLK_a && key <= SDLK_z) {
        return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (key - SDLK_a));
    }
    // The same arithmetic needs Alpha0 to Alpha9 in sequence. Keypad digits have symbols of their
    // own outside this range and end up as None.
    if (key >= SDLK_0 && key <= SDLK_9) {
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (key - SDLK_0));
    }
    switch (key) {
        case SDLK_UP:
            return KeyCode::UpArrow;
        case SDLK_DOWN:
            return KeyCode::DownArrow;
        case SDLK_LEFT:
            return KeyCode::LeftArrow;
        case SDLK_RIGHT:
            return KeyCode::RightArrow;
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return KeyCode::Escape;
        case SDLK_SPACE:
            return KeyCode::Space;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return KeyCode::Return;
        case SDLK_BACKSPACE:
            return KeyCode::Backspace;
        case SDLK_TAB:
            return KeyCode::Tab;
        case SDLK_DELETE:
            return KeyCode::Delete;
        case SDLK_LSHIFT:
            return KeyCode::LeftShift;
        case SDLK_RSHIFT:
            return KeyCode::RightShift;
        case SDLK_LCTRL:
            return KeyCode::LeftControl;
        case SDLK_RCTRL:
            return KeyCode::RightControl;
        case SDLK_F1:
            return KeyCode::F1;
        case SDLK_F2:
            return KeyCode::F2;
        case SDLK_F3:
            return KeyCode::F3;
        case SDLK_F4:
            return KeyCode::F4;
        default:
            // Callers get None for an unmapped key rather than an error.
            return KeyCode::None;
    }
}

}  // namespace engine
