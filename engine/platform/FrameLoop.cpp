#include "engine/platform/FrameLoop.h"

#include <chrono>
#include <ctime>

#include "engine/core/Application.h"
#include "engine/core/GuardedCall.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Platform.h"
#include "engine/platform/SignalWatcher.h"

namespace engine {
namespace {

double WallSeconds() {
    using Clock = std::chrono::steady_clock;
    return std::chrono::duration<double>(Clock::now().time_since_epoch()).count();
}

double CpuSeconds(clockid_t clock) {
    timespec ts{};
    clock_gettime(clock, &ts);
    return static_cast<double>(ts.tv_sec) + 1e-9 * static_cast<double>(ts.tv_nsec);
}

// A point in a frame: the three clocks the statistics keep.
struct Stamp {
    double wall, thread, process;
    static Stamp Now() {
        return {WallSeconds(), CpuSeconds(CLOCK_THREAD_CPUTIME_ID), CpuSeconds(CLOCK_PROCESS_CPUTIME_ID)};
    }
};

}  // namespace

FrameLoop::Ending FrameLoop::Run(const std::function<void()>& start) {
    SignalWatcher signals;
    platform_.Attach(runtime_);
    Ending ending = Ending::FrameLimit;
    // The last guard: a failure nothing nearer caught still ends the run in order, with the quit
    // notification (on which the game saves its profile) and the platform let go.
    const bool completed = GuardedCall([&] {
        if (start) start();
        ending = RunFrames();
    });
    if (!completed) {
        Log::Error("The run stops after frame {0}: a failure reached the frame loop\n", framesRun_);
        ending = Ending::Failed;
    }
    Application::SendQuit();
    platform_.Detach();
    return ending;
}

FrameLoop::Ending FrameLoop::RunFrames() {
    while (maxFrames < 0 || framesRun_ < maxFrames) {
        if (Application::isQuitRequested()) return Ending::QuitRequested;
        if (SignalWatcher::received() != 0) return Ending::Signal;
        if (!RunOneFrame()) return Ending::PlatformClosed;
        platform_.WaitForNextFrame();
    }
    return Ending::FrameLimit;
}

bool FrameLoop::RunOneFrame() {
    const long frame = framesRun_ + 1;
    script.BeforeFrame(frame, platform_);
    const Stamp start = Stamp::Now();
    if (!platform_.PumpEvents()) return false;
    runtime_.Frame(platform_.FrameDelta());
    const Stamp drawn = Stamp::Now();
    // Captures are tooling, not the frame's cost: they stay out of the figures.
    if (!script.AfterFrame(frame, platform_)) scriptSucceeded_ = false;
    const Stamp captured = Stamp::Now();
    platform_.Present();
    const Stamp end = Stamp::Now();
    stats_.Add((drawn.wall - start.wall) + (end.wall - captured.wall),
               (drawn.thread - start.thread) + (end.thread - captured.thread),
               (drawn.process - start.process) + (end.process - captured.process));
    framesRun_ = frame;
    return true;
}

}  // namespace engine
