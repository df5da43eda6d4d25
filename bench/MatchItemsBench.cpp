#include <benchmark/benchmark.h>

#include "content/templates/CoinFountainTemplate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Canvas.h"
#include "game/level/CoinFountain.h"
#include "support/AllocationCounter.h"

namespace {

// One frame of the reward screens' coin shower at its fullest: 20 coins in flight, one expiring and one
// launched each frame, after its pools have grown. Reports the allocations per frame (expected 0).
void BM_CoinFountainFrameWith20LiveCoins(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    engine::Runtime runtime;
    engine::GameObject* canvas = engine::GameObject::Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
    engine::GameObject* counter = engine::GameObject::Create("CoinCounter", canvas->transform());
    counter->transform()->SetLocalPosition({300.0f, 800.0f, 0.0f});
    Stackfall::CoinFountain* fountain = Stackfall::CoinFountainTemplate::Build(canvas, nullptr, counter->transform());
    // A launch every frame keeps the fountain full; an endless payout keeps it running.
    constexpr float dt = 0.05f;
    fountain->limitTotalCount = false;
    fountain->PlayEffect(1 << 30, nullptr);
    for (int i = 0; i < 40; ++i) fountain->UpdateParticles(dt);

    int64_t allocations = 0;
    int64_t frames = 0;
    for (auto _ : state) {
        stackfall_test::AllocationCounter count;
        fountain->UpdateParticles(dt);
        allocations += count.count();
        ++frames;
    }
    state.counters["live_coins"] = fountain->liveCount();
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
}
BENCHMARK(BM_CoinFountainFrameWith20LiveCoins);

}  // namespace
