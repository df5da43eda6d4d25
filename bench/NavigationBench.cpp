#include <benchmark/benchmark.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshSource.h"
#include "engine/navigation/NavMeshSystem.h"

namespace {

using engine::Vector3;

void AddBox(const Vector3& center, const Vector3& size) {
    engine::GameObject* go = engine::GameObject::Create("box");
    go->transform()->SetPosition(center);
    go->AddComponent<engine::NavMeshSource>()->size = size;
}

// A 60 x 60 floor crossed by five walls whose gaps alternate between the ends, so that a path from one
// corner to the other winds through all of them.
void BuildLevel() {
    AddBox({0, -0.5f, 0}, {60, 1, 60});
    for (int i = 0; i < 5; ++i) {
        const float z = -20.0f + 10.0f * static_cast<float>(i);
        const float gapSide = i % 2 == 0 ? 1.0f : -1.0f;
        AddBox({-gapSide * 3.0f, 1, z}, {54, 2, 0.4f});
    }
}

void BM_PathQueryAcrossLevel(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    engine::Runtime runtime;
    BuildLevel();
    runtime.GetOrAddSystem<engine::NavMeshSystem>().Rebuild();
    engine::NavMeshPath path(100);
    const Vector3 from(-28, 0, -28);
    const Vector3 to(28, 0, 28);
    for (auto _ : state) {
        engine::NavMesh::CalculatePath(from, to, path);
        benchmark::DoNotOptimize(path.cornerCount());
    }
    state.counters["corners"] = path.cornerCount();
    state.counters["complete"] = path.status() == engine::NavMeshPathStatus::PathComplete;
}
BENCHMARK(BM_PathQueryAcrossLevel);

// Baking the same level, as a level load does.
void BM_BakeLevel(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    engine::Runtime runtime;
    BuildLevel();
    auto& system = runtime.GetOrAddSystem<engine::NavMeshSystem>();
    for (auto _ : state) benchmark::DoNotOptimize(system.Rebuild());
    state.counters["polygons"] = system.polygonCount();
}
BENCHMARK(BM_BakeLevel)->Unit(benchmark::kMillisecond);

}  // namespace
