#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "content/racers/RacerContent.h"
#include "content/scenes/ApplicationScene.h"
#include "content/scenes/LevelScene.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "game/app/GameApp.h"
#include "game/app/GameplayMode.h"
#include "game/app/MainMenu.h"
#include "game/data/GameDatabase.h"
#include "game/level/Level.h"
#include "support/AllocationCounter.h"

namespace {

constexpr float FRAME = 1.0f / 60.0f;
constexpr int FRAME_LIMIT = 2000;
constexpr int MATCH_FRAMES = 120;  // two seconds raced before each retry: bricks taken, racers spread out

// A retry from the loss screen: the running mode resets the level (racers to their spawn points, bricks
// dealt again, bridges emptied) and shows the start screen again. Only the call is timed; the first retry
// fills the pools and lists, so allocations count from the second on.
void BM_PlayRestartLevel(benchmark::State& state, int globalId) {
    engine::Log::SetConsoleEnabled(false);
    const std::filesystem::path data = std::filesystem::temp_directory_path() / "stackfall-bench-restart";
    std::filesystem::create_directories(data);
    engine::Application::SetPersistentDataPath(data);
    const std::filesystem::path content = Stackfall::ApplicationScene::DefaultContentFolder();
    Stackfall::ApplicationScene::Register(content);
    Stackfall::LevelScene::Register(content);
    Stackfall::RacerContent::Register();
    engine::Random::InitState(1);
    auto runtime = std::make_unique<engine::Runtime>();
    engine::SceneManager::LoadScene(Stackfall::ApplicationScene::NAME);
    runtime->Frame(FRAME);
    Stackfall::GameApp* app = Stackfall::GameApp::main();
    app->StartLevel(app->mainMenu.Get(), app->data->GetLevelDescription(globalId));
    Stackfall::GameplayMode* mode = app->gameplayMode.Get();
    for (int i = 0; i < FRAME_LIMIT && !(mode->IsRunning() && mode->level()); ++i) runtime->Frame(FRAME);
    Stackfall::Level* level = mode->level();
    if (!level) return state.SkipWithError("the level never loaded");

    int64_t retries = 0;
    int64_t allocations = 0;
    for (auto _ : state) {
        state.PauseTiming();
        level->BeginMatch();
        for (int i = 0; i < MATCH_FRAMES; ++i) runtime->Frame(FRAME);
        state.ResumeTiming();
        stackfall_test::AllocationCounter counter;
        mode->RestartLevel();
        if (++retries > 1) allocations += counter.count();
    }
    state.counters["allocs_after_first"] =
        retries > 1 ? static_cast<double>(allocations) / static_cast<double>(retries - 1) : 0.0;
    runtime.reset();
    engine::Application::ClearPersistentDataPathOverride();
}

const bool registered = [] {
    benchmark::RegisterBenchmark("BM_PlayRestartLevel/Level01", BM_PlayRestartLevel, 0)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("BM_PlayRestartLevel/Level15", BM_PlayRestartLevel, 14)
        ->Unit(benchmark::kMicrosecond);
    return true;
}();

}  // namespace
