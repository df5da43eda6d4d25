#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>

#include "content/racers/RacerContent.h"
#include "content/racers/RacerCrowdScene.h"
#include "content/racers/RacerDemoDriver.h"
#include "content/racers/RacerPose.h"
#include "content/racers/SkinTemplates.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/services/Resources.h"
#include "game/level/GameLayers.h"
#include "game/racers/PlayerCharacter.h"
#if __has_include("support/AllocationCounter.h")
#include "support/AllocationCounter.h"
#define STACKFALL_COUNTS_ALLOCATIONS 1
#endif

namespace {

constexpr int RACERS = 8;
constexpr float STEP = 0.02f;

// Bricks all eight carry: the crowd is still collecting while this grows.
int Carried(const Stackfall::RacerDemoDriver& driver) {
    int carried = 0;
    for (const auto& racer : driver.racers) carried += racer ? racer->bricksTotalCount() : 0;
    return carried;
}

// One physics step of eight racers running and collecting among 300 bricks, world step included: each
// iteration is one frame of exactly one fixed step (the frame's own work, animators and poses, counts too).
// The crowd is rebuilt, untimed, whenever the floor runs bare, so every timed step is one of collecting.
void BM_RacerWorldStep(benchmark::State& state) {
    engine::Runtime runtime;
    Stackfall::GameLayers::Setup();
    Stackfall::RacerContent::Register();
    int64_t allocations = 0;
    int64_t steps = 0;
    auto start = [&runtime]() {
        engine::SceneManager::LoadScene(Stackfall::RacerCrowdScene::NAME);
        runtime.Frame(STEP);
        Stackfall::RacerDemoDriver* driver = engine::GameObject::FindObjectOfType<Stackfall::RacerDemoDriver>();
        for (int i = 0; i < 25; ++i) runtime.Frame(STEP);  // warm: pairs found, buffers sized
        Stackfall::RacerCrowdScene::WarmUp(*driver);
        for (int i = 0; i < 25; ++i) runtime.Frame(STEP);
        return driver;
    };
    Stackfall::RacerDemoDriver* driver = start();
    int lastCarried = Carried(*driver);
    int idleSteps = 0;
    for (auto _ : state) {
#ifdef STACKFALL_COUNTS_ALLOCATIONS
        stackfall_test::AllocationCounter counter;
        runtime.Frame(STEP);
        allocations += counter.count();
#else
        runtime.Frame(STEP);
#endif
        ++steps;
        const int carried = Carried(*driver);
        idleSteps = carried == lastCarried ? idleSteps + 1 : 0;
        lastCarried = carried;
        if (idleSteps > 100) {
            state.PauseTiming();
            driver = start();
            lastCarried = Carried(*driver);
            idleSteps = 0;
            state.ResumeTiming();
        }
    }
    state.counters["allocs_per_step"] = steps ? static_cast<double>(allocations) / static_cast<double>(steps) : 0.0;
}
BENCHMARK(BM_RacerWorldStep)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// Eight live skins, each in another state of the racers' controller, some of them cross-fading.
std::array<Stackfall::RacerPose*, RACERS> PosedSkins() {
    Stackfall::RacerContent::Register();
    const char* triggers[] = {"knocked-down", "level-complete-win", "jumping", "level-complete-loss"};
    std::array<Stackfall::RacerPose*, RACERS> poses{};
    const auto& catalog = Stackfall::SkinTemplates::Catalog();
    for (int i = 0; i < RACERS; ++i) {
        engine::GameObject* skin =
            engine::Object::Instantiate(engine::Resources::Load(catalog[static_cast<size_t>(i)].path));
        skin->SetActive(true);
        auto* animator = skin->GetComponent<engine::Animator>();
        animator->SetFloat("speed", 2.0f);
        animator->SetBool("carrying", i % 2 == 1);
        if (i >= 4) animator->SetTrigger(triggers[i - 4]);
        poses[static_cast<size_t>(i)] = skin->GetComponent<Stackfall::RacerPose>();
    }
    return poses;
}

// The pose component's work for eight racers in one frame; the animators advance outside the timing.
void BM_RacerPoseEightRacers(benchmark::State& state) {
    engine::Runtime runtime;
    const auto poses = PosedSkins();
    for (int i = 0; i < 30; ++i) runtime.Frame(1.0f / 60.0f);
    int64_t allocations = 0;
    for (auto _ : state) {
#ifdef STACKFALL_COUNTS_ALLOCATIONS
        stackfall_test::AllocationCounter counter;
#endif
        for (Stackfall::RacerPose* pose : poses) pose->ApplyFromAnimator();
        benchmark::ClobberMemory();
#ifdef STACKFALL_COUNTS_ALLOCATIONS
        allocations += counter.count();
#endif
    }
    state.counters["allocs_per_frame"] =
        state.iterations() ? static_cast<double>(allocations) / static_cast<double>(state.iterations()) : 0.0;
}
BENCHMARK(BM_RacerPoseEightRacers)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
