/*
 * Times single frames of a headless match that is already under way and counts the allocations
 * they make. The setup loads the level, takes over the human racer, holds a key down and runs the
 * warm-up before timing starts. Warm-up and measurement share one frame lambda, so both restart an
 * ended match in the same way.
 */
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
#include "engine/input/InputSystem.h"
#include "engine/input/KeyCode.h"
#include "game/level/Level.h"
#include "game/racers/PlayerCharacter.h"
#include "support/AllocationCounter.h"

namespace {

using namespace Stackfall;

constexpr int LEVEL_15 = 14;  // its global id
constexpr float FRAME = 1.0f / 60.0f;
constexpr int WARM_UP_FRAMES = 300;  // five seconds: every racer has left its spawn point

// One frame of a running level-15 match: the human on the stick (W held, so it runs and reads the axes
// every frame), the seven computer racers on their own commanders.
void BM_SteerLevel15FrameInputAndSevenAI(benchmark::State& state) {
    // The benchmark library may call this function several times, for calibration and for the
    // repetitions; the static initialiser registers the content on the first call alone.
    static const bool registered = [] {
        LevelScene::Register(ApplicationScene::DefaultContentFolder());
        RacerContent::Register();
        return true;
    }();
    (void)registered;
    engine::Runtime runtime;
    engine::Log::SetConsoleEnabled(false);
    // A fixed seed gives the generator the same starting state on each call, which keeps the
    // repetitions comparable.
    engine::Random::InitState(1);
    std::vector<std::string> problems;
    HeadlessMatch::Settings settings;
    settings.database = HeadlessMatch::LoadDatabase(ApplicationScene::DefaultContentFolder(), problems);
    settings.levelIndex = LEVEL_15;
    std::string error;
    HeadlessLevelHost* host = HeadlessMatch::Load(settings, error);
    Level* level = host ? host->level() : nullptr;
    PlayerCharacter* human = level ? level->localPlayer.Get() : nullptr;
    if (!human) return state.SkipWithError("level 15 did not load");
    human->MakeLocalPlayer();
    engine::InputSystem::Current().QueueKey(engine::KeyCode::W, true);
    auto frame = [&] {
        // A long run can outlast a match, so an ended one is reset and begun again before the
        // frame is stepped; otherwise later iterations would measure a finished match.
        if (level->matchEnded) {
            level->ResetLevel();
            level->BeginMatch();
        }
        runtime.Frame(FRAME);
    };
    for (int i = 0; i < WARM_UP_FRAMES; ++i) frame();
    int64_t allocations = 0;
    int64_t frames = 0;
    for (auto _ : state) {
        stackfall_test::AllocationCounter counter;
        frame();
        allocations += counter.count();
        ++frames;
    }
    state.counters["racers"] = static_cast<double>(level->players.size());
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
}
BENCHMARK(BM_SteerLevel15FrameInputAndSevenAI)->Unit(benchmark::kMicrosecond)->Repetitions(3)
    ->ReportAggregatesOnly(true);

}  // namespace
