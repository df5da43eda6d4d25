/*
 * Times two costs of the object model: running a frame over many behaviours linked by Ref, and
 * copying then destroying a small hierarchy. Each benchmark creates its own Runtime before any
 * object and does its setup outside the timed loop.
 */
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Cloneable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"

namespace {

class Spinner : public engine::Cloneable<Spinner, engine::Behaviour> {
public:
    void FixedUpdate() override { angle += 1.0f; }
    void Update() override {
        // The factor of zero leaves angle unchanged for finite values; the point is the read
        // through the Ref.
        if (other) angle += other->angle * 0.0f;
    }
    float angle = 0.0f;
    engine::Ref<Spinner> other;
};

// A frame of a world with many behaviours that each read another through a Ref.
void BM_FrameWithBehaviours(benchmark::State& state) {
    engine::Runtime runtime;
    std::vector<Spinner*> spinners;
    for (int i = 0; i < state.range(0); ++i) {
        spinners.push_back(engine::GameObject::Create("s")->AddComponent<Spinner>());
        // Each spinner refers to the one before it, and the first has no target.
        if (i > 0) spinners.back()->other = spinners[static_cast<size_t>(i - 1)];
    }
    for (auto _ : state) runtime.Frame(1.0f / 60.0f);
    // With 1000 spinners, one frame counts as 1000 items, so the rate is per behaviour.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameWithBehaviours)->Arg(1000);

// Copying a racer-sized hierarchy from a template, and destroying it again.
void BM_InstantiateHierarchy(benchmark::State& state) {
    engine::Runtime runtime;
    engine::GameObject* templ = engine::GameObject::Create("template");
    templ->SetActive(false);
    for (int i = 0; i < 12; ++i) {
        engine::GameObject::Create("part", templ->transform())->AddComponent<Spinner>();
    }
    for (auto _ : state) {
        engine::GameObject* copy = engine::Object::Instantiate(templ);
        // Destroying the copy within the iteration stops copies from piling up.
        engine::Object::DestroyImmediate(copy);
    }
}
BENCHMARK(BM_InstantiateHierarchy);

}  // namespace
