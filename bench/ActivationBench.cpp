// Handing pooled bricks out and taking them back: SetActive(false) and SetActive(true) on a brick with a
// kinematic body, a solid box and a trigger child, plus switching that child's collider off and on, all
// standing inside a trigger zone on a floor. Once warm this must allocate nothing.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Cloneable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "support/AllocationCounter.h"

namespace {

using engine::Vector3;

class Listener : public engine::Cloneable<Listener, engine::Behaviour> {
public:
    void OnEnable() override { ++heard; }
    int heard = 0;
};

constexpr float STEP = 0.02f;  // one physics step per frame
constexpr int WARM_UP_ROUNDS = 3;

engine::BoxCollider* Box(const char* name, const Vector3& position, const Vector3& size,
                         engine::GameObject* parent = nullptr) {
    engine::GameObject* go = engine::GameObject::Create(name, parent ? parent->transform() : nullptr);
    go->transform()->SetPosition(position);
    auto* box = go->AddComponent<engine::BoxCollider>();
    box->SetSize(size);
    return box;
}

struct Brick {
    engine::GameObject* root;
    engine::BoxCollider* pickup;
};

Brick MakeBrick(float x) {
    engine::BoxCollider* solid = Box("Brick", Vector3(x, 0.5f, 0.0f), Vector3(0.5f, 0.2f, 0.8f));
    engine::GameObject* root = solid->gameObject();
    root->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
    root->AddComponent<Listener>();
    root->AddComponent<Listener>();
    engine::BoxCollider* pickup = Box("Pickup", Vector3(x, 0.8f, 0.0f), Vector3(0.6f, 0.4f, 0.9f), root);
    pickup->SetIsTrigger(true);
    return {root, pickup};
}

void Toggle(const Brick& brick) {
    brick.root->SetActive(false);
    brick.root->SetActive(true);
    brick.pickup->SetEnabled(false);
    brick.pickup->SetEnabled(true);
}

// Arg: bricks toggled per iteration (48 is a floor of the level world). Time and allocations are per brick.
void BM_ActivationToggle(benchmark::State& state) {
    engine::Runtime runtime;
    Box("Floor", Vector3(0.0f, -0.5f, 0.0f), Vector3(80.0f, 1.0f, 80.0f));
    Box("Zone", Vector3(0.0f, 1.0f, 0.0f), Vector3(80.0f, 2.0f, 4.0f))->SetIsTrigger(true);
    std::vector<Brick> bricks;
    for (int i = 0; i < state.range(0); ++i) bricks.push_back(MakeBrick(static_cast<float>(i) - 24.0f));
    for (int round = 0; round < WARM_UP_ROUNDS; ++round) {
        for (const Brick& brick : bricks) Toggle(brick);
        runtime.Frame(STEP);
    }
    int64_t allocations = 0;
    for (auto _ : state) {
        stackfall_test::AllocationCounter counter;
        for (const Brick& brick : bricks) Toggle(brick);
        allocations += counter.count();
        // A step between rounds, as the game runs them; not timed, and its own allocations are not counted.
        state.PauseTiming();
        runtime.Frame(STEP);
        state.ResumeTiming();
    }
    const auto toggles = static_cast<double>(state.iterations() * state.range(0));
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.counters["allocs_per_toggle"] = static_cast<double>(allocations) / toggles;
    // Shown as the time of one toggle (e.g. "3.5us").
    state.counters["time_per_toggle"] =
        benchmark::Counter(toggles, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ActivationToggle)->Arg(1)->Arg(48)->Unit(benchmark::kMicrosecond);

}  // namespace
