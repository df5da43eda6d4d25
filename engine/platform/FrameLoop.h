#pragma once

#include <functional>

#include "engine/platform/FrameScript.h"
#include "engine/platform/FrameStats.h"

namespace engine {

class Platform;
class Runtime;

// The application's main loop, the same on every platform: events, the runtime's frame, present, pace;
// until the frame limit, the application's quit request, the platform closing, SIGINT/SIGTERM or a failure
// that nothing nearer caught (logged). The quit notification goes out once, afterwards, while the scene
// still exists.
class FrameLoop {
public:
    enum class Ending { FrameLimit, QuitRequested, PlatformClosed, Signal, Failed };

    FrameLoop(Runtime& runtime, Platform& platform) : runtime_(runtime), platform_(platform) {}

    long maxFrames = -1;  // below 0: no limit
    FrameScript script;

    // start runs once the platform is attached (the screen has its size), before the first frame.
    Ending Run(const std::function<void()>& start = {});
    long framesRun() const { return framesRun_; }
    // False when a scripted capture failed.
    bool scriptSucceeded() const { return scriptSucceeded_; }
    const FrameStats& stats() const { return stats_; }

private:
    Ending RunFrames();
    bool RunOneFrame();

    Runtime& runtime_;
    Platform& platform_;
    FrameStats stats_;
    long framesRun_ = 0;
    bool scriptSucceeded_ = true;
};

}  // namespace engine
