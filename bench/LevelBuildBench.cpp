#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "content/scenes/ApplicationScene.h"
#include "content/scenes/LevelScene.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/navigation/NavMeshSystem.h"

namespace {

// One level scene built from its layout as the game loads it: objects, templates, the first frame that
// wakes them (brick pool, bridge layouts and walls, the start preview) and the navigation bake.
void BM_LevelBuild(benchmark::State& state, const std::string& scene) {
    engine::Log::SetConsoleEnabled(false);
    Stackfall::LevelScene::Register(Stackfall::ApplicationScene::DefaultContentFolder());
    int polygons = 0;
    for (auto _ : state) {
        auto runtime = std::make_unique<engine::Runtime>();
        engine::SceneManager::LoadScene(scene);
        runtime->Frame(1.0f / 60.0f);
        polygons = runtime->GetOrAddSystem<engine::NavMeshSystem>().polygonCount();
        state.PauseTiming();
        runtime.reset();
        state.ResumeTiming();
    }
    state.counters["navPolygons"] = polygons;
}

const bool registered = [] {
    for (int i = 1; i <= 15; ++i) {
        const std::string scene = (i < 10 ? "Level0" : "Level") + std::to_string(i);
        benchmark::RegisterBenchmark(("BM_LevelBuild/" + scene).c_str(), BM_LevelBuild, scene)
            ->Unit(benchmark::kMillisecond);
    }
    return true;
}();

}  // namespace
