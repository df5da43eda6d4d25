/*
 * Measures brick handling on a floor and the update of a finished bridge, in time and in heap
 * allocations. Both benchmarks build the same BenchLevel, bring it to a steady state and then
 * repeat one operation. The floor benchmark cycles bricks from spawn points to racers to bridge
 * and back to the start, while the bridge benchmark only moves racers and updates. Allocation
 * counters are created inside the loops, so setup is left out of the totals.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "framework/tweening/MaterialColorTweener.h"
#include "framework/tweening/MaterialOptimizer.h"
#include "framework/tweening/ScaleTweener.h"
#include "game/level/BrickSpawnPoint.h"
#include "game/level/Bridge.h"
#include "game/level/GameLayers.h"
#include "game/level/Level.h"
#include "game/level/LevelFloor.h"
#include "game/racers/PlayerCharacter.h"
#include "support/AllocationCounter.h"

namespace {

using namespace Stackfall;
using engine::GameObject;
using engine::Vector3;

constexpr float STEP = 0.02f;  // one frame, one physics step
// Also the number of racers, one per faction.
constexpr int FACTIONS = 8;
constexpr int BRIDGE_STEPS = 30;

// A level of one 8 x 6 floor with a 30-step bridge and eight racers standing off the floor, built as a
// layout would build it: brick and step templates with colour and scale tweeners on Colorization materials.
struct BenchLevel {
    // Declared first, so the runtime exists before the constructor creates any object and is
    // destroyed after the other members. The pointers below are plain references that this struct
    // never deletes.
    engine::Runtime runtime;
    Level* level = nullptr;
    LevelFloor* floor = nullptr;
    Bridge* bridge = nullptr;
    std::vector<PlayerCharacter*> racers;

    BenchLevel() {
        engine::Log::SetConsoleEnabled(false);
        GameLayers::Setup();
        GameObject* templates = GameObject::Create("templates");
        // The templates sit under an inactive parent, so they serve only as sources for copies and
        // take no part in the level themselves.
        templates->SetActive(false);
        // Brick and step visuals share this one material.
        auto material = std::make_shared<engine::Material>("Custom/Colorization", "brick");

        GameObject* brickObject = GameObject::Create("brick", templates->transform());
        brickObject->SetLayer(GameLayers::FLYING_BRICK);
        GameObject* brickVisual = GameObject::Create("visual", brickObject->transform());
        brickVisual->AddComponent<engine::MeshRenderer>()->SetSharedMaterials({material});
        brickVisual->AddComponent<OrvexGameUtils::MaterialColorTweener>()->duration = 0.2f;
        brickVisual->AddComponent<OrvexGameUtils::ScaleTweener>()->duration = 0.2f;
        auto* body = brickObject->AddComponent<engine::Rigidbody>();
        body->SetIsKinematic(true);
        GameObject* pickable = GameObject::Create("pickable", brickObject->transform());
        pickable->SetLayer(GameLayers::PICKABLE);
        auto* trigger = pickable->AddComponent<engine::BoxCollider>();
        trigger->SetIsTrigger(true);
        auto* brick = brickObject->AddComponent<Brick>();
        // The brick is given its body and its trigger collider by hand, as a layout would wire
        // them.
        brick->rb = body;
        brick->pickableCollider = trigger;

        GameObject* stepObject = GameObject::Create("step", templates->transform());
        GameObject* visual = GameObject::Create("visual", stepObject->transform());
        visual->AddComponent<engine::MeshRenderer>()->SetSharedMaterials({material});
        visual->AddComponent<OrvexGameUtils::MaterialColorTweener>()->duration = 0.2f;
        visual->AddComponent<OrvexGameUtils::ScaleTweener>()->duration = 0.2f;
        auto* step = stepObject->AddComponent<BridgeStep>();

        GameObject* root = GameObject::Create("World");
        // The level is assembled under an inactive root so that prefabs, spawn points and maxSteps
        // are all set before anything in it becomes active. InitComponent follows once the root is
        // on.
        root->SetActive(false);
        GameObject* levelObject = GameObject::Create("Level", root->transform());
        level = levelObject->AddComponent<Level>();
        level->materialOptimzier = levelObject->AddComponent<OrvexGameUtils::MaterialOptimizer>();
        level->brickPrefab = brick;
        level->bridgeStepPrefab = step;
        GameObject* floorObject = GameObject::Create("Floor", levelObject->transform());
        floor = floorObject->AddComponent<LevelFloor>();
        for (int i = 0; i < 48; ++i) {
            GameObject* point = GameObject::Create("bsp", floorObject->transform());
            // Eight columns by six rows: point 0 is at (0, -2) in x and z, point 8 starts the next
            // row at (0, -3), and point 47 is at (7, -7).
            point->transform()->SetLocalPosition({static_cast<float>(i % 8), 0.0f, -2.0f - static_cast<float>(i / 8)});
            point->AddComponent<BrickSpawnPoint>();
        }
        GameObject* bridgeObject = GameObject::Create("Bridge", floorObject->transform());
        bridge = bridgeObject->AddComponent<Bridge>();
        bridge->maxSteps = BRIDGE_STEPS;
        root->SetActive(true);
        level->InitComponent();

        for (int f = 0; f < FACTIONS; ++f) {
            GameObject* go = GameObject::Create("racer");
            // At x = -5 the racers stand clear of the spawn points, which span x = 0 to 7.
            go->transform()->SetPosition({-5.0f, 0.0f, -3.0f * static_cast<float>(f)});
            auto* racer = go->AddComponent<PlayerCharacter>();
            // The faction id equals the index in racers, and FloorCycle uses it to find a brick's
            // owner.
            racer->SetFactionId(f);
            racer->AssignToLevel(level);
            racers.push_back(racer);
        }
        level->matchInProgress = true;
        // Called last, when the level is initialised, the racers are assigned and the match is
        // marked as running.
        floor->OnLevelReset();
    }

    // Every faction arrives and its bricks spawn; each racer picks its bricks up; thirty of them are laid
    // on the bridge and land (each landing respawns one on the floor); everybody leaves and the rest go.
    void FloorCycle() {
        for (PlayerCharacter* racer : racers) racer->EnterLevelFloor(floor);
        for (const engine::Ref<BrickSpawnPoint>& point : floor->brickSpawnPoints) {
            // A spawn point may hold no brick, and such points are skipped.
            Brick* brick = point->brick.Get();
            if (brick) (void)racers[static_cast<size_t>(brick->factionId())]->PickupBrick(brick, true);
        }
        // Steps go round the racers in turn. Thirty steps over eight racers means racers 0 to 5
        // lay four each and racers 6 and 7 lay three.
        for (int s = 0; s < BRIDGE_STEPS; ++s) (void)racers[static_cast<size_t>(s % FACTIONS)]->UseBrickOnBridge(bridge, s);
        // Thirty frames of 0.02 s make 0.6 s of game time, three times the 0.2 s tweens set on the
        // templates.
        for (int frame = 0; frame < 30; ++frame) runtime.Frame(STEP);
        for (PlayerCharacter* racer : racers) {
            // A null floor takes the racer off its current one, so the next cycle can have it
            // arrive again.
            racer->EnterLevelFloor(nullptr);
            racer->RemoveAllBricks();
        }
        // Clears the bridge for the next cycle, which lays steps 0 to 29 once more.
        bridge->OnLevelReset();
    }
};

void BM_WarmFloorCycle48Points(benchmark::State& state) {
    BenchLevel world;
    // Two unmeasured cycles let pools and buffers grow before allocations are counted.
    world.FloorCycle();
    world.FloorCycle();
    int64_t allocations = 0;
    int64_t cycles = 0;
    for (auto _ : state) {
        stackfall_test::AllocationCounter counter;
        world.FloorCycle();
        allocations += counter.count();
        ++cycles;
    }
    state.counters["allocs_per_cycle"] = static_cast<double>(allocations) / static_cast<double>(cycles);
}
BENCHMARK(BM_WarmFloorCycle48Points)->Unit(benchmark::kMicrosecond);

// Four racers without bricks walking to and fro over a fully built 30-step bridge of four colours: every
// update finds them moved and walks the steps between them and the point ahead.
void BM_BridgeUpdateFourRacersOn30Steps(benchmark::State& state) {
    BenchLevel world;
    for (int s = 0; s < BRIDGE_STEPS; ++s) {
        PlayerCharacter* builder = world.racers[static_cast<size_t>(s % 4)];
        // Steps are put down directly with no brick object, cycling through builders 0 to 3, so
        // neighbouring steps differ in faction.
        world.bridge->PutDownBrick(builder, nullptr, s);
    }
    for (int i = 0; i < 4; ++i) {
        PlayerCharacter* racer = world.racers[static_cast<size_t>(i)];
        // The four racers start at z = 2, 5, 8 and 11.
        racer->transform()->SetPosition({0.0f, 0.0f, 2.0f + 3.0f * static_cast<float>(i)});
        racer->EnterBridge(world.bridge);
    }
    float offset = 0.5f;
    int64_t allocations = 0;
    int64_t updates = 0;
    for (auto _ : state) {
        // The sign flips before use, so the first move is -0.5 and the next +0.5. The racer at z =
        // 2 goes to 1.5 and back, moving on every update without drifting.
        offset = -offset;
        for (int i = 0; i < 4; ++i) {
            engine::Transform* tr = world.racers[static_cast<size_t>(i)]->transform();
            tr->SetPosition(tr->position() + Vector3(0.0f, 0.0f, offset));
        }
        // Created after the moves, so only BridgeUpdate's allocations are counted, though the
        // moves are part of the measured time.
        stackfall_test::AllocationCounter counter;
        world.bridge->BridgeUpdate();
        allocations += counter.count();
        ++updates;
    }
    state.counters["allocs_per_update"] = static_cast<double>(allocations) / static_cast<double>(updates);
}
BENCHMARK(BM_BridgeUpdateFourRacersOn30Steps)->Unit(benchmark::kMicrosecond);

}  // namespace
