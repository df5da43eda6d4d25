#include <benchmark/benchmark.h>

#include <array>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Cloneable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/math/Mathf.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace {

using engine::Vector3;

constexpr int PICKABLE_LAYER = 8;

// A racer's physics work in one step: the ground cast, the brick pick-up query, then its velocity.
class RacerProbe : public engine::Cloneable<RacerProbe, engine::Behaviour> {
public:
    void FixedUpdate() override {
        const Vector3 feet = transform()->position();
        engine::Physics::SphereCast(feet + Vector3(0, 0.45f, 0), 0.25f, Vector3::down(), hit, 0.4f, 0xFFFF,
                                    engine::QueryTriggerInteraction::Ignore);
        found = engine::Physics::OverlapSphereNonAlloc(feet, 1.2f, bricks, 1u << PICKABLE_LAYER,
                                                       engine::QueryTriggerInteraction::Collide);
        angle += 0.02f * 0.6f;
        GetComponent<engine::Rigidbody>()->SetVelocity(
            Vector3(engine::Mathf::Cos(angle), 0, engine::Mathf::Sin(angle)) * 5.0f);
    }

    float angle = 0.0f;
    engine::RaycastHit hit;
    std::array<engine::Collider*, 64> bricks{};
    int found = 0;
};

engine::GameObject* Placed(const char* name, const Vector3& position) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->transform()->SetPosition(position);
    return go;
}

// A level-sized world: 200 floor tiles, 300 kinematic bricks with trigger volumes lying on them, and eight
// velocity-driven racer capsules running circles through the bricks.
void BuildLevel() {
    for (int i = 0; i < 200; ++i) {
        const Vector3 at(static_cast<float>(i % 20) * 3.0f, -0.5f, static_cast<float>(i / 20) * 3.0f);
        Placed("Tile", at)->AddComponent<engine::BoxCollider>()->SetSize(Vector3(3, 1, 3));
    }
    for (int i = 0; i < 300; ++i) {
        const Vector3 at(static_cast<float>(i % 30) * 2.0f + 0.5f, 0.1f,
                         static_cast<float>(i / 30) * 3.0f + 0.5f);
        engine::GameObject* brick = Placed("Brick", at);
        brick->SetLayer(PICKABLE_LAYER);
        brick->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
        auto* pickable = brick->AddComponent<engine::BoxCollider>();
        pickable->SetSize(Vector3(0.4f, 0.2f, 0.6f));
        pickable->SetIsTrigger(true);
    }
    for (int i = 0; i < 8; ++i) {
        engine::GameObject* racer = Placed("Racer", Vector3(6.0f + static_cast<float>(i % 4) * 12.0f, 0.1f,
                                                            6.0f + static_cast<float>(i / 4) * 12.0f));
        auto* capsule = racer->AddComponent<engine::CapsuleCollider>();
        capsule->SetRadius(0.3f);
        capsule->SetHeight(1.8f);
        capsule->SetCenter(Vector3(0, 0.9f, 0));
        auto* body = racer->AddComponent<engine::Rigidbody>();
        body->SetUseGravity(false);
        body->SetFreezeRotation(true);
        racer->AddComponent<RacerProbe>()->angle = static_cast<float>(i);
    }
}

void BM_PhysicsStepOfALevel(benchmark::State& state) {
    engine::Runtime runtime;
    BuildLevel();
    for (int i = 0; i < 50; ++i) runtime.Frame(0.02f);  // warm up: pairs found, buffers sized
    for (auto _ : state) runtime.Frame(0.02f);
    state.counters["trigger_pairs"] = static_cast<double>(engine::PhysicsWorld::Get().triggerPairCount());
    state.counters["colliders"] = engine::PhysicsWorld::Get().colliderCount();
}
BENCHMARK(BM_PhysicsStepOfALevel)->Unit(benchmark::kMicrosecond);

}  // namespace
