#pragma once

#include <string>
#include <vector>

#include "engine/math/Vector2.h"

namespace engine {

class Platform;

// Things a scripted run does at given frames (numbered from 1): clicks, key strokes, a close, screenshots.
class FrameScript {
public:
    // Presses the primary pointer before frame `frame` and releases it before the next one.
    void AddClick(long frame, Vector2 windowPixel);
    // Presses a key by its platform name (e.g. "F11", "Alt+Enter") before `frame`, releases it before the next.
    void AddKey(long frame, std::string keyName);
    void AddClose(long frame);
    void AddScreenshot(long frame, std::string path);

    // Events that must be seen by the coming frame.
    void BeforeFrame(long frame, Platform& platform) const;
    // Captures of the frame just drawn; false when one of them failed.
    bool AfterFrame(long frame, Platform& platform) const;
    bool empty() const { return actions_.empty(); }

private:
    enum class Kind { Press, Release, KeyPress, KeyRelease, Close, Screenshot };
    struct Action {
        long frame;
        Kind kind;
        Vector2 position;
        std::string path;
    };

    std::vector<Action> actions_;
};

}  // namespace engine
