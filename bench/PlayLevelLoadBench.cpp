#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "content/scenes/ApplicationScene.h"
#include "content/scenes/LevelScene.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectRegistry.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "game/app/GameApp.h"
#include "game/app/GameplayMode.h"
#include "game/app/MainMenu.h"
#include "game/data/GameDatabase.h"

namespace {

constexpr float FRAME = 1.0f / 60.0f;
constexpr int FRAME_LIMIT = 2000;

// The running chain reached the start screen: the mode runs and its first screen is up.
bool AtStartScreen(const Stackfall::GameApp* app) {
    const Stackfall::GameplayMode* mode = app->gameplayMode.Get();
    return mode && mode->IsRunning() && mode->GetSubState() &&
           mode->GetSubState() == static_cast<const OrvexGameUtils::AppState*>(
                                      dynamic_cast<const OrvexGameUtils::AppState*>(
                                          engine::ObjectRegistry::Resolve(mode->levelStartScreen.id())));
}

// A level picked on the map, from the root's StartLevel to its start screen, headless: the fade of the
// loading screen, the scene's build and first frame, the match set-up and the start screen. Frames counts
// the frames it takes at 60 per second.
void BM_PlayLevelLoad(benchmark::State& state, int globalId) {
    engine::Log::SetConsoleEnabled(false);
    const std::filesystem::path data = std::filesystem::temp_directory_path() / "stackfall-bench-play";
    std::filesystem::create_directories(data);
    engine::Application::SetPersistentDataPath(data);
    const std::filesystem::path content = Stackfall::ApplicationScene::DefaultContentFolder();
    Stackfall::ApplicationScene::Register(content);
    Stackfall::LevelScene::Register(content);
    int frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto runtime = std::make_unique<engine::Runtime>();
        engine::SceneManager::LoadScene(Stackfall::ApplicationScene::NAME);
        runtime->Frame(FRAME);
        Stackfall::GameApp* app = Stackfall::GameApp::main();
        state.ResumeTiming();

        app->StartLevel(app->mainMenu.Get(), app->data->GetLevelDescription(globalId));
        frames = 0;
        while (!AtStartScreen(app) && frames < FRAME_LIMIT) {
            runtime->Frame(FRAME);
            ++frames;
        }

        state.PauseTiming();
        if (!AtStartScreen(app)) state.SkipWithError("the start screen never showed");
        runtime.reset();
        state.ResumeTiming();
    }
    state.counters["frames"] = frames;
    engine::Application::ClearPersistentDataPathOverride();
}

const bool registered = [] {
    benchmark::RegisterBenchmark("BM_PlayLevelLoad/Level01", BM_PlayLevelLoad, 0)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_PlayLevelLoad/Level15", BM_PlayLevelLoad, 14)->Unit(benchmark::kMillisecond);
    return true;
}();

}  // namespace
