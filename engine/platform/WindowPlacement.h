#pragma once

namespace engine {

// A desktop window's size (window units), place on the desktop and fullscreen switch: what it opens with,
// and what it is remembered as. The size is always the windowed one, also while fullscreen, so leaving
// fullscreen after a restart returns to it.
struct WindowPlacement {
    int width = 540;  // a portrait phone's shape
    int height = 960;
    bool positioned = false;  // else the desktop places it (centred)
    int x = 0;
    int y = 0;
    bool fullscreen = false;  // the desktop's own mode, no mode switch

    bool operator==(const WindowPlacement&) const = default;
};

}  // namespace engine
