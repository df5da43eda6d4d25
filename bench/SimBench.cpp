#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "content/match/HeadlessMatch.h"
#include "content/match/SimSession.h"
#include "content/racers/RacerContent.h"
#include "content/scenes/ApplicationScene.h"
#include "content/scenes/LevelScene.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "game/level/Level.h"
#include "support/AllocationCounter.h"

namespace {

using namespace Stackfall;

constexpr int REFERENCE_LEVEL = 14;  // level 15: eight racers, three floors
constexpr float PHYSICS_STEP = 0.02f;
constexpr float WARM_UP_SECONDS = 5.0f;  // of match time: every racer has left its spawn point
// The balance run's default cap would let a stuck match run for ten minutes; a benchmark match need not.
constexpr float BENCH_CAP_SECONDS = 240.0f;

std::shared_ptr<GameDatabase> Database() {
    static const std::shared_ptr<GameDatabase> database = [] {
        LevelScene::Register(ApplicationScene::DefaultContentFolder());
        RacerContent::Register();
        engine::Log::SetConsoleEnabled(false);
        std::vector<std::string> problems;
        return HeadlessMatch::LoadDatabase(ApplicationScene::DefaultContentFolder(), problems);
    }();
    return database;
}

// One whole AI-only match of the reference level as `stackfall sim` plays it, on one core: match seconds
// played per second of wall time, and heap allocations per physics step once the match is under way.
void BM_SimMatchOfTheReferenceLevel(benchmark::State& state) {
    double matchSeconds = 0.0;
    double wallSeconds = 0.0;
    double allocations = 0.0;
    double steps = 0.0;
    int racers = 0;
    for (auto _ : state) {
        state.PauseTiming();
        engine::Runtime runtime;
        SimSession session;
        SimSession::Settings settings;
        settings.database = Database();
        settings.levelIndex = REFERENCE_LEVEL;
        settings.timeCap = BENCH_CAP_SECONDS;
        std::string error;
        if (!session.Load(settings, error)) return state.SkipWithError(error.c_str());
        racers = static_cast<int>(session.level()->players.size());
        std::unique_ptr<stackfall_test::AllocationCounter> counter;
        float countedFrom = 0.0f;
        int64_t counted = 0;
        // Read at the end of every frame, so the record made after the last one is not counted.
        session.afterFrame = [&] {
            if (counter) {
                counted = counter->count();
                return;
            }
            if (session.level()->matchTime < WARM_UP_SECONDS) return;
            counter = std::make_unique<stackfall_test::AllocationCounter>();
            countedFrom = session.level()->matchTime;
        };
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        const SimMatchRecord record = session.Play(0);
        wallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.PauseTiming();
        matchSeconds += record.finishTime;
        if (counter) {
            allocations += static_cast<double>(counted);
            steps += (record.finishTime - countedFrom) / PHYSICS_STEP;
        }
        state.ResumeTiming();
    }
    state.counters["racers"] = racers;
    state.counters["match_s_per_wall_s"] = wallSeconds > 0.0 ? matchSeconds / wallSeconds : 0.0;
    state.counters["wall_us_per_step"] = matchSeconds > 0.0 ? wallSeconds * 1e6 / (matchSeconds / PHYSICS_STEP) : 0.0;
    state.counters["allocs_per_step"] = steps > 0.0 ? allocations / steps : 0.0;
}
BENCHMARK(BM_SimMatchOfTheReferenceLevel)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

}  // namespace
