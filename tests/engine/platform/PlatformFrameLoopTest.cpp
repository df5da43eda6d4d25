/*
 * Runs the frame loop against a recording platform or a headless one and checks how a run ends, in
 * what order the platform is called and what a frame costs. A test sets a frame limit, a script or
 * a trigger on the watching component, calls Run, then reads the ending, the frame count, the
 * platform's log and the watcher's counters. Application lifecycle state outlives a single loop,
 * so a test that runs a second one resets it first. The remaining tests feed window events to the
 * pause notification and known durations to the frame statistics.
 */
#include "engine/platform/FrameLoop.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <functional>
#include <numeric>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Cloneable.h"
#include "engine/core/RuntimeSystem.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/platform/Platform.h"
#include "engine/platform/WindowLifecycle.h"
#include "engine/render/Screen.h"
#include "support/AllocationCounter.h"
#include "support/RuntimeFixture.h"

namespace {

using engine::FrameLoop;
using engine::Vector2;

// Remembers what the loop asked of it; closes when told to, as a window does on its next event pump.
class FakePlatform : public engine::Platform {
public:
    bool PumpEvents() override {
        ++pumps;
        log.push_back("pump");
        // An injected close has no effect until the next pump, where false is what tells the loop
        // to stop.
        return !closeRequested;
    }
    float FrameDelta() override { return 1.0f / 60.0f; }
    void Present() override { log.push_back("present"); }
    bool SaveScreenshot(const char* path) override {
        log.push_back(std::string("shot ") + path);
        return screenshotsWork;
    }
    void InjectPointer(Vector2 at, bool pressed) override {
        log.push_back((pressed ? "press " : "release ") + std::to_string(int(at.x)) + "," +
                      std::to_string(int(at.y)));
    }
    void InjectClose() override { closeRequested = true; }
    void Attach(engine::Runtime&) override { log.push_back("attach"); }
    void Detach() override { log.push_back("detach"); }

    int pumps = 0;
    bool closeRequested = false;
    bool screenshotsWork = true;
    std::vector<std::string> log;
};

// Counts the notifications it receives and can end a run from inside game code, by asking the
// application to quit or by raising a signal at a chosen update.
class Lifecycle : public engine::Cloneable<Lifecycle, engine::Behaviour> {
public:
    void Update() override {
        ++updates;
        if (updates == quitAt) engine::Application::Quit();
        // raise returns only after an installed handler has run, so the signal lands inside the
        // chosen frame and the expected frame counts stay exact.
        if (updates == signalAt) std::raise(signal);
    }
    void OnApplicationQuit() override { ++quits; }
    void OnApplicationPause(bool paused) override { pauses.push_back(paused); }

    int updates = 0;
    // The update count is raised before it is compared, so it starts at 1 and -1 never matches:
    // both triggers stay off until a test sets them.
    int quitAt = -1;
    int signalAt = -1;
    int signal = SIGTERM;
    int quits = 0;
    std::vector<bool> pauses;
};

class PlatformFrameLoopTest : public stackfall_test::RuntimeFixture {
protected:
    // The loop is built from the platform, so platform must stay declared above loop: members are
    // constructed in declaration order and destroyed in reverse.
    PlatformFrameLoopTest() : loop(*runtime, platform) {
        watcher = Make("watcher")->AddComponent<Lifecycle>();
    }

    FakePlatform platform;
    FrameLoop loop;
    Lifecycle* watcher;
};

TEST_F(PlatformFrameLoopTest, ClosingThePlatformEndsTheLoopAndTheQuitNotificationGoesOutOnce) {
    // The close is injected ahead of frame 4, whose pump then returns false. That frame never
    // updates, which leaves three frames run and three updates.
    loop.script.AddClose(4);
    EXPECT_EQ(loop.Run(), FrameLoop::Ending::PlatformClosed);
    EXPECT_EQ(loop.framesRun(), 3);
    EXPECT_EQ(watcher->updates, 3);
    EXPECT_EQ(watcher->quits, 1);
    engine::Application::SendQuit();  // whoever asks again later
    EXPECT_EQ(watcher->quits, 1);
    EXPECT_EQ(platform.log.front(), "attach");
    EXPECT_EQ(platform.log.back(), "detach");
}

TEST_F(PlatformFrameLoopTest, TheLoopEndsAtTheFrameLimitOrTheApplicationsQuitRequest) {
    loop.maxFrames = 5;
    EXPECT_EQ(loop.Run(), FrameLoop::Ending::FrameLimit);
    EXPECT_EQ(loop.framesRun(), 5);
    EXPECT_EQ(loop.stats().frames(), 5);
    EXPECT_EQ(watcher->quits, 1);

    // The first run has already sent the quit notification, which goes out once per lifecycle; the
    // reset lets the second run send its own.
    engine::Application::ResetLifecycle();
    // The watcher has counted to 5 by now and compares for equality, so without a restart from
    // zero the trigger at 2 would be missed.
    watcher->updates = 0;
    watcher->quitAt = 2;
    FrameLoop second(*runtime, platform);
    EXPECT_EQ(second.Run(), FrameLoop::Ending::QuitRequested);
    // The quit is requested during the update of frame 2, and that frame is still finished and
    // counted before the loop ends.
    EXPECT_EQ(second.framesRun(), 2);
    EXPECT_EQ(watcher->quits, 2);
}

TEST_F(PlatformFrameLoopTest, SigtermAndSigintEndTheLoopWithTheQuitNotification) {
    for (int signal : {SIGTERM, SIGINT}) {
        engine::Application::ResetLifecycle();
        watcher->updates = 0;
        watcher->quits = 0;
        watcher->signalAt = 3;
        watcher->signal = signal;
        struct sigaction before {};
        // A null new action only reads the current handler, so this records what the loop has to
        // put back.
        sigaction(signal, nullptr, &before);
        FrameLoop run(*runtime, platform);
        EXPECT_EQ(run.Run(), FrameLoop::Ending::Signal) << signal;
        EXPECT_EQ(run.framesRun(), 3);
        EXPECT_EQ(watcher->quits, 1);
        // Whatever handled the signal before is back once the loop is over.
        struct sigaction after {};
        sigaction(signal, nullptr, &after);
        EXPECT_EQ(after.sa_handler, before.sa_handler);
    }
}

TEST_F(PlatformFrameLoopTest, ScriptedClicksComeBeforeTheirFrameAndScreenshotsAfterIt) {
    // Three frames are needed because the release follows the press by one frame: pressed before
    // the pump of frame 2, released before the pump of frame 3.
    loop.maxFrames = 3;
    loop.script.AddClick(2, {10, 20});
    loop.script.AddScreenshot(2, "two.png");
    loop.Run();
    // The screenshot falls between the pump and the present of its own frame, so it is taken
    // before that frame is presented.
    const std::vector<std::string> expected = {"attach", "pump",         "present", "press 10,20",
                                               "pump",   "shot two.png", "present", "release 10,20",
                                               "pump",   "present",      "detach"};
    EXPECT_EQ(platform.log, expected);
    EXPECT_TRUE(loop.scriptSucceeded());
    EXPECT_TRUE(log.Contains("Screenshot of frame 2 written to two.png"));
}

TEST_F(PlatformFrameLoopTest, AFailedScreenshotIsReportedAndTheRunGoesOn) {
    platform.screenshotsWork = false;
    loop.maxFrames = 3;
    loop.script.AddScreenshot(1, "nowhere/x.png");
    EXPECT_EQ(loop.Run(), FrameLoop::Ending::FrameLimit);
    EXPECT_EQ(loop.framesRun(), 3);
    EXPECT_FALSE(loop.scriptSucceeded());
}

// A fault of the engine itself, below every guard for game code.
class BreakingSystem : public engine::RuntimeSystem {
public:
    void OnRender() override {
        // The first render passes and the second throws, so one frame is complete and the broken
        // one is not counted.
        if (++frames == breakAt) throw std::runtime_error("the renderer lost its context");
    }
    int frames = 0;
    int breakAt = 2;
};

TEST_F(PlatformFrameLoopTest, AFailureNothingElseCaughtEndsTheRunInOrderWithTheQuitNotification) {
    runtime->AddSystem<BreakingSystem>();
    loop.maxFrames = 5;
    EXPECT_EQ(loop.Run(), FrameLoop::Ending::Failed);
    EXPECT_EQ(loop.framesRun(), 1);
    // The exception leaves in the middle of a frame, yet the runtime must not be left marked as
    // inside one.
    EXPECT_FALSE(runtime->isInFrame());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "the renderer lost its context"));
    EXPECT_EQ(watcher->quits, 1);  // the game saves its profile on this notification
    EXPECT_EQ(platform.log.back(), "detach");
}

TEST_F(PlatformFrameLoopTest, TheStartStepRunsOnceTheScreenHasItsSize) {
    engine::HeadlessPlatform headless(300, 500);
    FrameLoop run(*runtime, headless);
    run.maxFrames = 1;
    // Stays 0 if the start step never runs, so the check covers both the call and the screen size
    // being set before it.
    int width = 0;
    run.Run([&] { width = engine::Screen::width(); });
    EXPECT_EQ(width, 300);
}

TEST_F(PlatformFrameLoopTest, HeadlessPointersArriveFlippedToTheScreensBottomLeftOrigin) {
    engine::HeadlessPlatform headless(540, 960);
    FrameLoop run(*runtime, headless);
    // The run stops at the frame of the press; one frame more would bring the release and replace
    // the single change expected below.
    run.maxFrames = 2;
    run.script.AddClick(2, {100, 60});
    run.Run();
    const auto& changes = engine::InputSystem::Current().pointerChanges();
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].phase, engine::TouchPhase::Began);
    // Scripted points count y down from the top, the input system counts up from the bottom: 960 -
    // 60 = 900, with x unchanged.
    EXPECT_EQ(changes[0].position, Vector2(100, 900));
}

// Six of the nine events change the state: minimised, restored, focus lost, focus gained,
// minimised, restored. The first Restored brings the game to the front although focus was lost
// while minimised and no FocusGained came in between.
TEST_F(PlatformFrameLoopTest, WindowEventsBecomeTheBackgroundNotificationOnRealChangesOnly) {
    engine::WindowLifecycle window;
    window.FocusGained();  // already in front: nothing
    window.Minimized();
    window.FocusLost();  // still in the background
    window.Restored();
    window.FocusLost();
    window.FocusGained();
    window.Minimized();
    window.FocusGained();  // focused but minimised: still the background
    window.Restored();
    EXPECT_EQ(watcher->pauses, (std::vector<bool>{true, false, true, false, true, false}));
    EXPECT_FALSE(engine::Application::isPaused());
}

// Tells the test each frame's number from its update.
class FrameCounter : public engine::Cloneable<FrameCounter, engine::Behaviour> {
public:
    // Calling an empty std::function throws, so onFrame must be set before the first frame runs.
    void Update() override { onFrame(++frame); }

    long frame = 0;
    std::function<void(long)> onFrame;
};

TEST_F(PlatformFrameLoopTest, AWarmFrameAllocatesNothingHoweverLongTheRun) {
    constexpr long FROM = 60;
    constexpr long TO = 5000;  // past frames 129, 257, ... 4097, where a growing record of frames would grow
    // Optional, so that counting can begin in the middle of the run: the counter counts from its
    // construction, and emplace builds it in place without touching the heap.
    std::optional<stackfall_test::AllocationCounter> counter;
    // A count can't be negative, so -1 makes the test fail if frame TO is never reached.
    int64_t allocations = -1;
    auto* frames = Make("frames")->AddComponent<FrameCounter>();
    frames->onFrame = [&](long frame) {
        if (frame == FROM) counter.emplace();
        if (frame != TO) return;
        allocations = counter->count();
        counter.reset();
    };
    engine::HeadlessPlatform headless(540, 960, false);
    FrameLoop run(*runtime, headless);
    run.maxFrames = TO;
    run.Run();
    EXPECT_EQ(allocations, 0);
    EXPECT_EQ(run.stats().frames(), TO);
}

// Mean and maximum are expected to be exact, while median and 95th percentile may be off by half a
// percent. Each list is added unsorted, so the results can't depend on the order of arrival.
TEST(FrameStatsTest, SummariesKeepNearestRankPercentilesWithinHalfAPercent) {
    struct Case {
        const char* name;
        std::vector<double> seconds;
        double mean, median, p95, max;  // exact figures, ms
    };
    std::vector<double> descending;
    for (int i = 20; i >= 1; --i) descending.push_back(i / 1000.0);  // 1..20 ms, out of order
    std::vector<double> spread;  // 1 µs .. 2 s: a stall among ordinary frames
    // 7919 shares no factor with 1000, so the remainder takes each value from 0 to 999 once:
    // evenly spaced times from 4 to 16.987 ms in scrambled order.
    for (int i = 0; i < 1000; ++i) spread.push_back(0.004 + 0.000013 * (i * 7919 % 1000));
    spread.push_back(2.0);
    spread.push_back(0.000001);
    std::vector<double> sorted = spread;
    std::sort(sorted.begin(), sorted.end());
    // Nearest rank counts from 1, hence the -1 for the index. With 1002 values the median is rank
    // 501, 10.487 ms, and 0.95 gives 951.9, rounded up to rank 952, 16.35 ms. The fraction must be
    // above 0, or the index would wrap around.
    const auto rank = [&](double fraction) {
        return 1000.0 * sorted[static_cast<size_t>(std::ceil(fraction * sorted.size())) - 1];
    };
    const double spreadMean = 1000.0 * std::accumulate(spread.begin(), spread.end(), 0.0) / spread.size();
    const Case cases[] = {
        {"descending", descending, 10.5, 10.0, 19.0, 20.0},
        {"one frame", {0.0123}, 12.3, 12.3, 12.3, 12.3},
        {"with a stall", spread, spreadMean, rank(0.5), rank(0.95), 2000.0},
    };
    for (const Case& c : cases) {
        engine::FrameStats stats;
        // Work, thread and process times get different factors, so a value filed under the wrong
        // one shows up: a 19 ms percentile must read as 57 ms for the process.
        for (double s : c.seconds) stats.Add(s, s / 2, s * 3);
        const engine::FrameStats::Summary work = stats.work();
        EXPECT_EQ(work.frames, static_cast<long>(c.seconds.size())) << c.name;
        EXPECT_NEAR(work.meanMs, c.mean, 1e-9) << c.name;
        EXPECT_NEAR(work.medianMs, c.median, c.median * 0.005) << c.name;
        EXPECT_NEAR(work.p95Ms, c.p95, c.p95 * 0.005) << c.name;
        EXPECT_DOUBLE_EQ(work.maxMs, c.max) << c.name;
        EXPECT_NEAR(stats.threadCpu().medianMs, c.median / 2, c.median * 0.005) << c.name;
        EXPECT_NEAR(stats.processCpu().p95Ms, c.p95 * 3, c.p95 * 0.015) << c.name;
    }
    // With no frames added a summary must give zeros, not the result of a division by zero or a
    // leftover starting value.
    const engine::FrameStats empty;
    EXPECT_EQ(empty.work().frames, 0);
    EXPECT_EQ(empty.work().maxMs, 0.0);
}

}  // namespace
