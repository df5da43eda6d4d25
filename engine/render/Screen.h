#pragma once

#include "engine/math/Rect.h"

namespace engine {

// The size of the drawing surface in pixels (the window, or a headless stand-in), origin bottom left.
class Screen {
public:
    static int width();
    static int height();
    // Set by the platform when the window changes, by tests and the headless driver at will.
    static void SetResolution(int width, int height);
    static Rect pixelRect() {
        return Rect(0.0f, 0.0f, static_cast<float>(width()), static_cast<float>(height()));
    }
};

}  // namespace engine
