#pragma once

#include "engine/math/Vector2.h"

namespace engine {

// Where the game's picture sits in the window's drawing surface, in drawable pixels from the bottom left.
// In a window the picture fills the surface; fullscreen on a wide display the portrait layout keeps its
// shape, centred between black bars, rather than stretching. Drawable pixels may be more than window units
// (a 2x display), and mouse positions come in window units, so the mapping to the game's screen lives here.
struct WindowViewport {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    // The whole surface, or with letterbox the largest centred rectangle of the given width/height aspect.
    static WindowViewport Fit(int drawableWidth, int drawableHeight, bool letterbox, float aspect);

    bool Covers(int drawableWidth, int drawableHeight) const {
        return x == 0 && y == 0 && width == drawableWidth && height == drawableHeight;
    }
    // A point in window units (origin top left) as the game's screen pixels (origin the picture's bottom left).
    Vector2 WindowToScreen(Vector2 windowPoint, Vector2 windowSize, Vector2 drawableSize) const;
    // The reverse, for pointer presses a script feeds in.
    Vector2 ScreenToWindow(Vector2 screenPoint, Vector2 windowSize, Vector2 drawableSize) const;
};

}  // namespace engine
