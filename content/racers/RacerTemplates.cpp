/*
 * Registers functions that build the two racer templates under their resource paths. Both come
 * from the same Build, and the computer's version is then passed through AddPathAgent. Build sets
 * up body, controller and character on one root before RacerEffects::Build, which needs the
 * finished character to hand its objects to.
 */
#include "content/racers/RacerTemplates.h"

#include "content/racers/RacerEffects.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshBuildSettings.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/services/Resources.h"
#include "framework/character/CharaController.h"
#include "game/level/GameLayers.h"
#include "game/racers/PlayerCharacter.h"

namespace Stackfall {
namespace {

// Gives each source a child object of its own, silent until something plays it.
engine::AudioSource* Speaker(const char* name, engine::GameObject* parent) {
    auto* source = engine::GameObject::Create(name, parent->transform())->AddComponent<engine::AudioSource>();
    source->playOnAwake = false;
    return source;
}

}  // namespace

void RacerTemplates::Register() {
    engine::Resources::Register(PLAYER_PATH, [] { return Build("Player"); });
    engine::Resources::Register(NPC_PATH, [] { return AddPathAgent(Build("Npc")); });
}

engine::GameObject* RacerTemplates::AddPathAgent(engine::GameObject* root) {
    // The mesh is eroded by the bake's radius already, so the agent's own is that radius: a query then
    // starts from where the mesh says a racer of that size can stand.
    const engine::NavMeshBuildSettings bake;
    auto* agent = root->AddComponent<engine::NavMeshAgent>();
    agent->radius = bake.agentRadius;
    agent->height = bake.agentHeight;
    // Position and rotation stay with the character controller; an agent writing them as well
    // would compete with it for the same transform.
    agent->updatePosition = false;
    agent->updateRotation = false;
    return root;
}

engine::GameObject* RacerTemplates::Build(const char* name) {
    engine::GameObject* root = engine::GameObject::Create(name);
    // Switched off before any component is added, so the settings below are in place by the time
    // the racer first becomes active.
    root->SetActive(false);
    root->SetLayer(GameLayers::RACER);

    auto* capsule = root->AddComponent<engine::CapsuleCollider>();
    capsule->SetRadius(CAPSULE_RADIUS);
    capsule->SetHeight(CAPSULE_HEIGHT);
    // Half the height, 0.9, puts the capsule's bottom at the root's origin, where the figure's
    // feet stand.
    capsule->SetCenter({0.0f, CAPSULE_HEIGHT / 2.0f, 0.0f});
    auto* body = root->AddComponent<engine::Rigidbody>();
    body->SetUseGravity(false);
    body->SetFreezeRotation(true);
    auto* controller = root->AddComponent<OrvexGameUtils::CharaController>();
    controller->groundLayerMask = GameLayers::GROUND_MASK;

    auto* chara = root->AddComponent<PlayerCharacter>();
    chara->pickableLayer = GameLayers::PICKABLE_MASK;
    chara->audioSource = Speaker("Sound", root);
    chara->footstepAudioSource = Speaker("Footsteps", root);
    RacerEffects::Build(root, chara);
    return root;
}

}  // namespace Stackfall
