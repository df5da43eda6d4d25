#pragma once

#include <string>

#include "engine/math/Vector2.h"

namespace engine {

class Runtime;

// Where the frame loop runs: a window, or nothing at all. The loop asks it for the outside world's events
// before each frame and lets it show and pace the frame afterwards.
class Platform {
public:
    virtual ~Platform() = default;

    // Once, after the runtime and its first scene exist.
    virtual void Attach(Runtime& runtime) {}
    // Delivers pending events for the coming frame; false once the platform wants to stop (window closed).
    virtual bool PumpEvents() = 0;
    // Seconds of real time the coming frame covers.
    virtual float FrameDelta() = 0;
    // After the frame: puts the picture on screen (nothing headless).
    virtual void Present() {}
    // Sleeps until the next frame is due under the application's target frame rate.
    virtual void WaitForNextFrame() {}
    // Writes the frame just drawn as a PNG; false with a message in the log when it cannot.
    virtual bool SaveScreenshot(const char* path) { return false; }
    // Feeds a press or release of the primary pointer at a window pixel (origin top left) through the same
    // path real input takes, for scripted runs and tests.
    virtual void InjectPointer(Vector2 windowPixel, bool pressed) = 0;
    // Feeds a press or release of a key by name ("F11", "Alt+Enter", "Enter", "Space", "P", "Escape")
    // through the path real keys take; false when the platform has no such key.
    virtual bool InjectKey(const std::string& keyName, bool pressed) { return false; }
    // Asks the platform to close as if its user did.
    virtual void InjectClose() = 0;
    // Once, before the runtime goes away.
    virtual void Detach() {}
};

}  // namespace engine
