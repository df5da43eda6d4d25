#include "engine/platform/FrameLoop.h"

#include <gtest/gtest.h>

#include <csignal>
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

class Lifecycle : public engine::Cloneable<Lifecycle, engine::Behaviour> {
public:
    void Update() override {
        ++updates;
        if (updates == quitAt) engine::Application::Quit();
        if (updates == signalAt) std::raise(signal);
    }
    void OnApplicationQuit() override { ++quits; }
    void OnApplicationPause(bool paused) override { pauses.push_back(paused); }

    int updates = 0;
    int quitAt = -1;
    int signalAt = -1;
    int signal = SIGTERM;
    int quits = 0;
    std::vector<bool> pauses;
};

class PlatformFrameLoopTest : public stackfall_test::RuntimeFixture {
protected:
    PlatformFrameLoopTest() : loop(*runtime, platform) {
        watcher = Make("watcher")->AddComponent<Lifecycle>();
    }

    FakePlatform platform;
    FrameLoop loop;
    Lifecycle* watcher;
};

TEST_F(PlatformFrameLoopTest, ClosingThePlatformEndsTheLoopAndTheQuitNotificationGoesOutOnce) {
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

    engine::Application::ResetLifecycle();
    watcher->updates = 0;
    watcher->quitAt = 2;
    FrameLoop second(*runtime, platform);
    EXPECT_EQ(second.Run(), FrameLoop::Ending::QuitRequested);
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
    loop.maxFrames = 3;
    loop.script.AddClick(2, {10, 20});
    loop.script.AddScreenshot(2, "two.png");
    loop.Run();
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
    EXPECT_FALSE(runtime->isInFrame());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "the renderer lost its context"));
    EXPECT_EQ(watcher->quits, 1);  // the game saves its profile on this notification
    EXPECT_EQ(platform.log.back(), "detach");
}

TEST_F(PlatformFrameLoopTest, TheStartStepRunsOnceTheScreenHasItsSize) {
    engine::HeadlessPlatform headless(300, 500);
    FrameLoop run(*runtime, headless);
    run.maxFrames = 1;
    int width = 0;
    run.Run([&] { width = engine::Screen::width(); });
    EXPECT_EQ(width, 300);
}

TEST_F(PlatformFrameLoopTest, HeadlessPointersArriveFlippedToTheScreensBottomLeftOrigin) {
    engine::HeadlessPlatform headless(540, 960);
    FrameLoop run(*runtime, headless);
    run.maxFrames = 2;
    run.script.AddClick(2, {100, 60});
    run.Run();
    const auto& changes = engine::InputSystem::Current().pointerChanges();
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].phase, engine::TouchPhase::Began);
    EXPECT_EQ(changes[0].position, Vector2(100, 900));
}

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

TEST(FrameStatsTest, SummariesUseNearestRankPercentiles) {
    std::vector<double> seconds;
    for (int i = 20; i >= 1; --i) seconds.push_back(i / 1000.0);  // 1..20 ms, out of order
    const engine::FrameStats::Summary s = engine::FrameStats::Summarise(seconds);
    EXPECT_EQ(s.frames, 20);
    EXPECT_NEAR(s.meanMs, 10.5, 1e-9);
    EXPECT_NEAR(s.medianMs, 10.0, 1e-9);
    EXPECT_NEAR(s.p95Ms, 19.0, 1e-9);
    EXPECT_NEAR(s.maxMs, 20.0, 1e-9);
    EXPECT_EQ(engine::FrameStats::Summarise({}).frames, 0);
}

}  // namespace
