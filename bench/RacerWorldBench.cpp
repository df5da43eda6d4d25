#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <new>

#include "content/racers/RacerContent.h"
#include "content/racers/RacerPose.h"
#include "content/racers/SkinTemplates.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/services/Resources.h"

namespace {

constexpr int RACERS = 8;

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
    for (auto _ : state) {
        for (Stackfall::RacerPose* pose : poses) pose->ApplyFromAnimator();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_RacerPoseEightRacers)->Unit(benchmark::kMicrosecond);

}  // namespace
