#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "content/match/HeadlessMatch.h"
#include "content/racers/RacerContent.h"
#include "content/scenes/ApplicationScene.h"
#include "content/scenes/LevelScene.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "game/level/Level.h"
#include "support/AllocationCounter.h"

namespace {

using namespace Stackfall;

constexpr int LEVEL_15 = 14;  // its global id
constexpr float STEP = 0.02f;  // a frame of one physics step
constexpr float FRAME = 1.0f / 60.0f;  // the match command's frame
constexpr int WARM_UP_STEPS = 250;  // five seconds: every racer has left its spawn point

// Level 15 loaded with its eight racers and the match set up by the headless host, as `stackfall match 15`
// runs it.
struct BenchMatch {
    engine::Runtime runtime;
    HeadlessLevelHost* host = nullptr;
    Level* level = nullptr;

    BenchMatch() {
        static const bool registered = [] {
            LevelScene::Register(ApplicationScene::DefaultContentFolder());
            RacerContent::Register();
            return true;
        }();
        (void)registered;
        engine::Log::SetConsoleEnabled(false);
        engine::Random::InitState(1);  // the match command's default seed: the same race every run
        std::vector<std::string> problems;
        HeadlessMatch::Settings settings;
        settings.database = HeadlessMatch::LoadDatabase(ApplicationScene::DefaultContentFolder(), problems);
        settings.levelIndex = LEVEL_15;
        std::string error;
        host = HeadlessMatch::Load(settings, error);
        level = host ? host->level() : nullptr;
    }

    // From the start again once a match has ended, so that every measured step is one of a running match.
    void Step() {
        if (level->matchEnded) Restart();
        runtime.Frame(STEP);
    }
    void Restart() {
        level->ResetLevel();
        level->BeginMatch();
    }
};

// One physics step (with its frame) of a level-15 match with eight racers, once it is under way.
void BM_Level15MatchStepEightRacers(benchmark::State& state) {
    BenchMatch match;
    if (!match.level) return state.SkipWithError("level 15 did not load");
    for (int i = 0; i < WARM_UP_STEPS; ++i) match.Step();
    int64_t allocations = 0;
    int64_t steps = 0;
    for (auto _ : state) {
        stackfall_test::AllocationCounter counter;
        match.Step();
        allocations += counter.count();
        ++steps;
    }
    state.counters["racers"] = static_cast<double>(match.level->players.size());
    state.counters["allocs_per_step"] = static_cast<double>(allocations) / static_cast<double>(steps);
}
BENCHMARK(BM_Level15MatchStepEightRacers)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// ResetLevel of level 15 in the middle of a match (bricks carried, scattered and laid); allocations after
// the first reset.
void BM_Level15ResetLevel(benchmark::State& state) {
    BenchMatch match;
    if (!match.level) return state.SkipWithError("level 15 did not load");
    for (int i = 0; i < WARM_UP_STEPS; ++i) match.Step();
    match.Restart();
    int64_t allocations = 0;
    int64_t resets = 0;
    for (auto _ : state) {
        state.PauseTiming();
        for (int i = 0; i < 100; ++i) match.Step();
        state.ResumeTiming();
        stackfall_test::AllocationCounter counter;
        match.level->ResetLevel();
        allocations += counter.count();
        ++resets;
        state.PauseTiming();
        match.level->BeginMatch();
        state.ResumeTiming();
    }
    state.counters["allocs_per_reset"] = static_cast<double>(allocations) / static_cast<double>(resets);
}
BENCHMARK(BM_Level15ResetLevel)->Unit(benchmark::kMicrosecond)->Iterations(50)->Repetitions(3)
    ->ReportAggregatesOnly(true);

// A whole headless `stackfall match 15`, loading included: game seconds raced per second of real time.
void BM_HeadlessMatch15(benchmark::State& state) {
    double gameSeconds = 0.0;
    for (auto _ : state) {
        BenchMatch match;
        if (!match.level) return state.SkipWithError("level 15 did not load");
        while (!match.host->matchEnded() && match.level->matchTime < 900.0f) match.runtime.Frame(FRAME);
        gameSeconds += match.level->matchTime;
    }
    state.counters["game_seconds"] = gameSeconds / static_cast<double>(state.iterations());
    state.counters["game_s_per_wall_s"] = benchmark::Counter(gameSeconds, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_HeadlessMatch15)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)->Repetitions(3)
    ->ReportAggregatesOnly(true);

}  // namespace
