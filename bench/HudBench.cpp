// One frame of the in-match interface as the game builds it: eight racers' name tags placed from the main
// camera with all five effect timers running on each, and the power-up buttons refreshed. Once warm this
// must allocate nothing.
#include <benchmark/benchmark.h>

#include <vector>

#include "content/scenes/GameplayHudLayout.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/app/GameplayHUD.h"
#include "game/app/PlayerNamesOverlay.h"
#include "game/racers/PlayerCharacter.h"
#include "support/AllocationCounter.h"

namespace {

constexpr int RACERS = 8;
constexpr int WARM_UP_FRAMES = 3;

Stackfall::PlayerCharacter* Racer(int i) {
    engine::GameObject* go = engine::GameObject::Create("Racer" + std::to_string(i));
    // Eight racers stand one unit apart, from x = -3.5 to 3.5, centred on x = 0 at z = 12.
    go->transform()->SetPosition({static_cast<float>(i) - 3.5f, 0.0f, 12.0f});
    auto* racer = go->AddComponent<Stackfall::PlayerCharacter>();
    racer->playerName = "Racer " + std::to_string(i);
    // The casts bring the different state types to a common EffectState pointer, since the braced
    // list needs a single element type.
    for (Stackfall::EffectState* state : {static_cast<Stackfall::EffectState*>(&racer->magnetState()),
                                          static_cast<Stackfall::EffectState*>(&racer->superPowerState()),
                                          static_cast<Stackfall::EffectState*>(&racer->superSpeedState()),
                                          static_cast<Stackfall::EffectState*>(&racer->bridgeLockState()),
                                          &racer->slowdownState}) {
        state->active = true;
        // Each effect starts 30% of the way through its duration, so its timer is neither fresh
        // nor finished.
        state->elapsed = state->duration * 0.3f;
    }
    return racer;
}

void BM_HudFrame(benchmark::State& state) {
    engine::Runtime runtime;
    engine::GameObject* eye = engine::GameObject::Create("Camera");
    // The overlay places tags from the main camera, so this camera needs the main tag.
    eye->SetTag(engine::Camera::MAIN_CAMERA_TAG);
    eye->AddComponent<engine::Camera>();
    engine::GameObject* ui = engine::GameObject::Create("UI");
    engine::RectTransform::Ensure(ui);
    ui->AddComponent<engine::Canvas>();
    engine::GameObject* gameplay = engine::GameObject::Create("Gameplay", ui->transform());
    engine::RectTransform::Ensure(gameplay);
    Stackfall::UI::GameplayHUD* hud = Stackfall::GameplayHudLayout::Build(gameplay);
    hud->ShowHUD(true);
    Stackfall::UI::PlayerNamesOverlay* names = hud->playerNames.Get();
    // The pool gets its prefab and parent before the first Add, which makes its tags from them.
    names->playerNames.SetPrefab(names->prefab.Get());
    names->playerNames.SetParent(names->transform());
    std::vector<Stackfall::PlayerCharacter*> racers;
    for (int i = 0; i < RACERS; ++i) {
        racers.push_back(Racer(i));
        names->playerNames.Add()->Init(racers.back());
    }
    // The HUD follows racer 0, while the overlay holds a tag for each of the eight.
    hud->InitForPlayer(racers[0]);
    // Three frames run before measuring, so first-use allocations made in them are not counted.
    // They advance the game by only 0.05 s.
    for (int frame = 0; frame < WARM_UP_FRAMES; ++frame) runtime.Frame(1.0f / 60.0f);
    int64_t allocations = 0;
    for (auto _ : state) {
        // A fresh counter per iteration limits the count to the two refresh calls. No runtime
        // frame runs inside the loop, so the rest of the engine stays out of both the time and the
        // count.
        stackfall_test::AllocationCounter counter;
        names->UpdateOverlays();
        hud->RefreshPowerUps();
        allocations += counter.count();
    }
    // kAvgIterations divides the total by the iteration count, giving allocations per refresh.
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_HudFrame);

}  // namespace
