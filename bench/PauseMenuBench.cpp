/*
 * Times one full open-and-close of the pause menu inside a live match. The benchmark registers the
 * scenes, lets PausableMatch drive the game from the application scene into a running level, then
 * alternates ShowPauseMenu and OnResumePressed. FramesUntil steps the runtime after each call, so
 * the timed work includes whole game frames as well as the menu's own.
 */
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "content/scenes/ApplicationScene.h"
#include "content/scenes/LevelScene.h"
#include "content/scenes/PauseMenuLayout.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/platform/SceneDriver.h"
#include "framework/tweening/PanelTweener.h"
#include "game/app/GameApp.h"
#include "game/app/GameplayMode.h"
#include "game/app/LevelStartScreen.h"
#include "game/app/MainMenu.h"
#include "game/app/PauseMenu.h"
#include "game/data/GameDatabase.h"
#include "game/level/Level.h"

namespace {

constexpr float FRAME = 1.0f / 60.0f;
constexpr int FRAME_LIMIT = 2000;

using Stackfall::UI::PauseMenu;

// Runs frames until done() holds; returns how many it took, or -1 past the limit.
template <class Done>
int FramesUntil(engine::Runtime& runtime, Done done) {
    // The condition is tested before each frame, so one that already holds returns 0 without
    // stepping. The limit of 2000 frames is about 33 seconds of game time.
    for (int frames = 0; frames < FRAME_LIMIT; ++frames) {
        if (done()) return frames;
        runtime.Frame(FRAME);
    }
    return -1;
}

// A running match of level 1, headless, with the application scene's real pause menu.
struct PausableMatch {
    std::unique_ptr<engine::Runtime> runtime;
    Stackfall::GameplayMode* mode = nullptr;
    PauseMenu* menu = nullptr;

    // Returns false when a wait runs out or the menu is not found. The order matters: the mode
    // must be running with a sub-state before the start button is pressed, and the match must be
    // in progress before the menu is looked up.
    bool Start() {
        runtime = std::make_unique<engine::Runtime>();
        engine::SceneManager::LoadScene(Stackfall::ApplicationScene::NAME);
        runtime->Frame(FRAME);
        Stackfall::GameApp* app = Stackfall::GameApp::main();
        app->StartLevel(app->mainMenu.Get(), app->data->GetLevelDescription(0));
        mode = app->gameplayMode.Get();
        if (FramesUntil(*runtime, [&] { return mode->IsRunning() && mode->GetSubState(); }) < 0) return false;
        mode->levelStartScreen->OnStartMatchPressed();
        if (FramesUntil(*runtime, [&] { return mode->level() && mode->level()->matchInProgress; }) < 0)
            return false;
        engine::GameObject* go = engine::SceneDriver::Find(Stackfall::PauseMenuLayout::PATH);
        menu = go ? go->GetComponent<PauseMenu>() : nullptr;
        return menu != nullptr;
    }
    // Dereferences menu, so call it only after Start has returned true.
    bool Settled() const { return !menu->panelTweener->enabled() && !menu->gradientTweener->enabled(); }
};

// The HUD's pause button and the menu's resume, each run until its animations have settled: frames is the
// number of frames each way at 60 per second; the time is one whole open-and-close.
void BM_PauseMenuOpenAndClose(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    const std::filesystem::path data = std::filesystem::temp_directory_path() / "stackfall-bench-pause";
    std::filesystem::create_directories(data);
    engine::Application::SetPersistentDataPath(data);
    const std::filesystem::path content = Stackfall::ApplicationScene::DefaultContentFolder();
    Stackfall::ApplicationScene::Register(content);
    Stackfall::LevelScene::Register(content);
    PausableMatch match;
    if (!match.Start()) {
        state.SkipWithError("the match never began");
        return;
    }
    int openFrames = 0;
    int closeFrames = 0;
    for (auto _ : state) {
        match.mode->ShowPauseMenu();
        // Idle tweeners alone would not show that the menu has opened, hence the IsRunning test as
        // well.
        openFrames = FramesUntil(*match.runtime, [&] { return match.menu->IsRunning() && match.Settled(); });
        match.menu->OnResumePressed();
        // Waiting for the time scale to return to 1 makes the next opening start from normal
        // speed.
        closeFrames = FramesUntil(
            *match.runtime, [&] { return !match.menu->IsRunning() && engine::Time::timeScale() == 1.0f; });
        if (openFrames < 0 || closeFrames < 0) {
            state.SkipWithError("the pause menu never settled");
            break;
        }
    }
    state.counters["open_frames"] = openFrames;
    state.counters["close_frames"] = closeFrames;
    // Inverting the rate gives seconds per frame: 100 iterations of 30 + 20 frames in 1 s are 5000
    // frames, hence 0.0002 s. The frame counts come from the last iteration.
    state.counters["time_per_frame"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * (openFrames + closeFrames),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    // The runtime goes first, so its teardown still sees the benchmark's data folder.
    match.runtime.reset();
    engine::Application::ClearPersistentDataPathOverride();
}

BENCHMARK(BM_PauseMenuOpenAndClose)->Unit(benchmark::kMicrosecond);

}  // namespace
