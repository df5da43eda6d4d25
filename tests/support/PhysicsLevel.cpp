/*
 * Lays out a fixed physics scene whose positions are computed from an index alone, so repeated
 * builds match. Build places floor tiles, then bricks, then racers, whose probes drive them once
 * physics steps run. It adds to the scene without clearing it, so a second call would double the
 * level.
 */
#include "support/PhysicsLevel.h"

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "support/RacerProbe.h"

namespace stackfall_test {
namespace {

engine::GameObject* Placed(const char* name, const engine::Vector3& position) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->transform()->SetPosition(position);
    return go;
}

}  // namespace

// Rows of 20, 3 apart: tile 23 is column 3, row 1, at (9, -0.5, 3). Half a tile below zero puts
// the floor's top at y = 0.
engine::Vector3 PhysicsLevel::TilePosition(int i) {
    return {static_cast<float>(i % 20) * 3.0f, -0.5f, static_cast<float>(i / 20) * 3.0f};
}

engine::Vector3 PhysicsLevel::BrickPosition(int i) {
    return {static_cast<float>(i % 30) * 2.0f + 0.5f, 0.1f, static_cast<float>(i / 30) * 3.0f + 0.5f};
}

engine::Vector3 PhysicsLevel::RacerPosition(int i) {
    return {6.0f + static_cast<float>(i % 4) * 12.0f, 0.1f, 6.0f + static_cast<float>(i / 4) * 12.0f};
}

engine::CapsuleCollider* PhysicsLevel::AddRunnerBody(engine::GameObject& go, float radius, float height) {
    auto* capsule = go.AddComponent<engine::CapsuleCollider>();
    capsule->SetRadius(radius);
    capsule->SetHeight(height);
    // Half the height up puts the capsule's lower end at the object's origin: 1.8 tall gives a
    // centre at 0.9.
    capsule->SetCenter(engine::Vector3(0, height / 2.0f, 0));
    auto* body = go.AddComponent<engine::Rigidbody>();
    body->SetUseGravity(false);
    body->SetFreezeRotation(true);
    return capsule;
}

void PhysicsLevel::Build() {
    for (int i = 0; i < TILE_COUNT; ++i) {
        Placed("Tile", TilePosition(i))->AddComponent<engine::BoxCollider>()->SetSize(TILE_SIZE);
    }
    for (int i = 0; i < BRICK_COUNT; ++i) {
        engine::GameObject* brick = Placed("Brick", BrickPosition(i));
        // RacerProbe's pick-up query is masked to this layer, so bricks on another would not be
        // found.
        brick->SetLayer(RacerProbe::PICKABLE_LAYER);
        brick->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
        auto* pickable = brick->AddComponent<engine::BoxCollider>();
        pickable->SetSize(BRICK_SIZE);
        pickable->SetIsTrigger(true);
    }
    for (int i = 0; i < RACER_COUNT; ++i) {
        engine::GameObject* racer = Placed("Racer", RacerPosition(i));
        AddRunnerBody(*racer, RACER_RADIUS, RACER_HEIGHT);
        // Different start angles send the racers off in different directions.
        racer->AddComponent<RacerProbe>()->angle = RacerStartAngle(i);
    }
}

}  // namespace stackfall_test
