/*
 * Measures the tweening framework from three sides: stepping many running tweeners in one frame,
 * finding an already cached material variant, and switching bricks from colour to colour. Each
 * benchmark builds its objects in a runtime of its own and leaves that setup outside the timed
 * loop. The two brick benchmarks give all their colour tweeners one shared MaterialOptimizer, so
 * the tweeners draw on the same set of variants.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/math/Color.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "framework/tweening/MaterialColorTweener.h"
#include "framework/tweening/MaterialOptimizer.h"
#include "framework/tweening/PositionTweener.h"
#include "framework/tweening/RotationTweener.h"
#include "framework/tweening/ScaleTweener.h"

namespace {

using OrvexGameUtils::MaterialColorTweener;
using OrvexGameUtils::MaterialOptimizer;
using MaterialPtr = std::shared_ptr<engine::Material>;

constexpr float STEP = 0.02f;  // one frame, one physics step
// At 0.02 a step, a tween of this length needs 50 million steps, so the tweens started in the
// setup keep running while frames are timed.
constexpr float LONG_TWEEN = 1e6f;

const engine::Color FACTION_COLORS[] = {{1, 0, 0, 1}, {0, 0, 1, 1}, {0, 1, 0, 1},    {1, 1, 0, 1},
                                        {1, 0, 1, 1}, {0, 1, 1, 1}, {1, 0.5f, 0, 1}, {0.5f, 0, 1, 1}};

MaterialPtr ColorizationMaterial(const char* name, const engine::Color& color) {
    auto material = std::make_shared<engine::Material>("Custom/Colorization", name);
    material->SetColor(color);
    return material;
}

// A frame (one physics step) of 500 running tweeners: positions, scales and rotations on physics steps,
// a third of them bricks changing colour.
void BM_StepOf500RunningTweeners(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    engine::Runtime runtime;
    MaterialOptimizer* optimizer = engine::GameObject::Create("level")->AddComponent<MaterialOptimizer>();
    const MaterialPtr base = ColorizationMaterial("brick", engine::Color::white());
    for (int i = 0; i < 500; ++i) {
        engine::GameObject* go = engine::GameObject::Create("tweened");
        // The remainder splits the 500 objects evenly: 125 each of position, scale, rotation and
        // colour tweeners.
        switch (i % 4) {
            case 0:
                go->AddComponent<OrvexGameUtils::PositionTweener>()->TweenTo({1, 2, 3}, LONG_TWEEN);
                break;
            case 1:
                go->AddComponent<OrvexGameUtils::ScaleTweener>()->TweenTo(2.0f, LONG_TWEEN);
                break;
            case 2:
                go->AddComponent<OrvexGameUtils::RotationTweener>()->TweenTo(
                    engine::Quaternion::Euler(0, 90, 0), LONG_TWEEN);
                break;
            default: {
                go->AddComponent<engine::MeshRenderer>()->SetSharedMaterials({base, base});
                auto* tweener = go->AddComponent<MaterialColorTweener>();
                tweener->SetMaterialOptimizer(optimizer);
                // In this branch i is 3, 7, 11 and so on, so i % 8 is 3 or 7 and two of the eight
                // colours occur.
                tweener->TweenTo(FACTION_COLORS[i % 8], LONG_TWEEN);
                break;
            }
        }
    }
    for (auto _ : state) runtime.Frame(STEP);
    state.SetItemsProcessed(state.iterations() * 500);
}
BENCHMARK(BM_StepOf500RunningTweeners);

// Looking up the shared material of a base material and colour, as every colour tween's end does.
void BM_MaterialVariantLookup(benchmark::State& state) {
    engine::Runtime runtime;
    MaterialOptimizer* optimizer = engine::GameObject::Create("level")->AddComponent<MaterialOptimizer>();
    std::vector<MaterialPtr> bases;
    for (int i = 0; i < 6; ++i)
        bases.push_back(ColorizationMaterial("part", {1.0f, 1.0f - i * 0.1f, 1.0f, 1.0f}));
    // All 48 pairs of six bases and eight colours are added before timing, so the loop below asks
    // for variants that were requested before and does not time their first creation.
    for (const MaterialPtr& b : bases) {
        for (const engine::Color& c : FACTION_COLORS) optimizer->AddVariation(b, c);
    }
    size_t i = 0;
    for (auto _ : state) {
        // Both indices advance together and repeat after 24 iterations, the least common multiple
        // of 6 and 8, so 24 of the 48 pairs are looked up. DoNotOptimize keeps the compiler from
        // dropping the unused result.
        benchmark::DoNotOptimize(optimizer->AddVariation(bases[i % bases.size()], FACTION_COLORS[i % 8]));
        ++i;
    }
}
BENCHMARK(BM_MaterialVariantLookup);

// Bricks changing hands over and over: each change swaps in the private copies, recolours them and lands
// on the cached shared material of the new colour.
void BM_MaterialColourChanges(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    engine::Runtime runtime;
    MaterialOptimizer* optimizer = engine::GameObject::Create("level")->AddComponent<MaterialOptimizer>();
    const MaterialPtr light = ColorizationMaterial("light", engine::Color::white());
    const MaterialPtr dark = ColorizationMaterial("dark", {0.4f, 0.4f, 0.4f, 1});
    std::vector<MaterialColorTweener*> bricks;
    for (int i = 0; i < 64; ++i) {
        engine::GameObject* go = engine::GameObject::Create("brick");
        go->AddComponent<engine::MeshRenderer>()->SetSharedMaterials({light, dark});
        auto* tweener = go->AddComponent<MaterialColorTweener>();
        tweener->SetMaterialOptimizer(optimizer);
        bricks.push_back(tweener);
    }
    size_t i = 0;
    for (auto _ : state) {
        // The quotient counts finished rounds over the 64 bricks and moves each brick one colour
        // on per round: brick 0 gets colour 0 at i = 0 and colour 1 at i = 64. Without it a brick
        // would get the same colour on each visit, because 64 is a multiple of 8.
        bricks[i % bricks.size()]->ResetTo(FACTION_COLORS[(i / bricks.size() + i) % 8]);
        ++i;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_MaterialColourChanges);

}  // namespace
