// The physics step of a level-sized world, through the engine and on the library alone, and how the two
// compare. The world is the one the determinism test repeats; its hash after the warm-up is reported so
// that a change which moves any body by a bit shows here too.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "BulletLevelWorld.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/physics/PhysicsWorld.h"
#include "support/PhysicsLevel.h"
#include "support/WorldHash.h"

namespace {

using stackfall_test::PhysicsLevel;

constexpr int WARM_UP_STEPS = 50;  // pairs found, buffers sized
constexpr uint32_t SEED = 20261223;

// Each frame of this length runs exactly one physics step.
void StepEngine(engine::Runtime& runtime) {
    runtime.Frame(PhysicsLevel::STEP);
}

void WarmUp(engine::Runtime& runtime, benchmark::State& state) {
    engine::Random::InitState(SEED);
    PhysicsLevel::Build();
    for (int i = 0; i < WARM_UP_STEPS; ++i) StepEngine(runtime);
    const uint64_t hash = stackfall_test::WorldHash::Of(runtime);
    char label[32];
    std::snprintf(label, sizeof label, "world_hash=%016llx", static_cast<unsigned long long>(hash));
    state.SetLabel(label);
    // A counter holds a double: the low 32 bits stay exact in the JSON output.
    state.counters["world_hash_low32"] = static_cast<double>(hash & 0xFFFFFFFFu);
}

void BM_PhysicsStepOfALevel(benchmark::State& state) {
    engine::Runtime runtime;
    WarmUp(runtime, state);
    for (auto _ : state) StepEngine(runtime);
    state.counters["trigger_pairs"] = static_cast<double>(engine::PhysicsWorld::Get().triggerPairCount());
    state.counters["colliders"] = engine::PhysicsWorld::Get().colliderCount();
}
BENCHMARK(BM_PhysicsStepOfALevel)->Unit(benchmark::kMicrosecond);

void BM_PhysicsStepOfALevelOnBulletAlone(benchmark::State& state) {
    BulletLevelWorld world;
    for (int i = 0; i < WARM_UP_STEPS; ++i) world.Step();
    for (auto _ : state) world.Step();
    state.counters["trigger_pairs"] = world.triggerPairCount();
}
BENCHMARK(BM_PhysicsStepOfALevelOnBulletAlone)->Unit(benchmark::kMicrosecond);

// Both steps in turn, so that both see the same machine load; the ratio is the figure to watch.
void BM_PhysicsStepOfALevelVersusBullet(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    engine::Runtime runtime;
    WarmUp(runtime, state);
    BulletLevelWorld world;
    for (int i = 0; i < WARM_UP_STEPS; ++i) world.Step();
    Clock::duration engineTime{};
    Clock::duration bulletTime{};
    for (auto _ : state) {
        const auto start = Clock::now();
        StepEngine(runtime);
        const auto middle = Clock::now();
        world.Step();
        engineTime += middle - start;
        bulletTime += Clock::now() - middle;
    }
    const double steps = static_cast<double>(state.iterations());
    const double engineUs = std::chrono::duration<double, std::micro>(engineTime).count() / steps;
    const double bulletUs = std::chrono::duration<double, std::micro>(bulletTime).count() / steps;
    state.counters["engine_us"] = engineUs;
    state.counters["bullet_us"] = bulletUs;
    state.counters["ratio"] = engineUs / bulletUs;
}
BENCHMARK(BM_PhysicsStepOfALevelVersusBullet)->Unit(benchmark::kMicrosecond);

}  // namespace
