#pragma once

#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/math/Vector3.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/physics/Rigidbody.h"
#include "framework/character/CharaController.h"
#include "game/level/Brick.h"
#include "game/level/GameLayers.h"
#include "game/racers/PlayerCharacter.h"
#include "game/racers/PlayerCommanderBase.h"
#include "game/racers/PlayerSkin.h"

namespace stackfall_test {

// Writes down what the racer tells its commander.
class RecordingCommander : public engine::Cloneable<RecordingCommander, Stackfall::PlayerCommanderBase> {
public:
    void OnBrickPickedUp(Stackfall::Brick*) override { ++pickedUp; }
    void OnBrickPutDown(Stackfall::Bridge*, int step) override { putDownSteps.push_back(step); }
    void OnBridgeEneterd(Stackfall::Bridge* b) override { events.push_back(b ? "enter" : "enter-none"); }
    void OnBridgeExited(Stackfall::Bridge*) override { events.push_back("exit"); }
    int pickedUp = 0;
    std::vector<int> putDownSteps;
    std::vector<std::string> events;
};

// A world with racers built as the racer templates are: capsule of radius 0.3 and height 1.8 on its feet, a
// rigid body without gravity and with rotation locked (the controller applies gravity), the controller
// and the racer. Every Steps() frame runs exactly one physics step.
class RacerFixture : public PhysicsFixture {
public:
    RacerFixture() { Stackfall::GameLayers::Setup(); }

    Stackfall::PlayerCharacter* Racer(const engine::Vector3& feet, const std::string& name = "Racer") {
        engine::GameObject* go = Make(name);
        go->SetLayer(Stackfall::GameLayers::RACER);
        go->transform()->SetPosition(feet);
        auto* capsule = go->AddComponent<engine::CapsuleCollider>();
        capsule->SetRadius(0.3f);
        capsule->SetHeight(1.8f);
        capsule->SetCenter(engine::Vector3(0.0f, 0.9f, 0.0f));
        auto* body = go->AddComponent<engine::Rigidbody>();
        body->SetUseGravity(false);
        body->SetFreezeRotation(true);
        go->AddComponent<OrvexGameUtils::CharaController>()->groundLayerMask = Stackfall::GameLayers::GROUND_MASK;
        auto* racer = go->AddComponent<Stackfall::PlayerCharacter>();
        racer->pickableLayer = Stackfall::GameLayers::PICKABLE_MASK;
        return racer;
    }

    // A slab whose top lies at y = 0, on the ground layer.
    engine::BoxCollider* Slab(const engine::Vector3& centreTop = engine::Vector3::zero(),
                              const engine::Vector3& size = engine::Vector3(40.0f, 1.0f, 40.0f)) {
        engine::BoxCollider* box = Box("Slab", centreTop - engine::Vector3(0.0f, size.y / 2.0f, 0.0f), size);
        box->gameObject()->SetLayer(Stackfall::GameLayers::GROUND);
        return box;
    }

    // A loose brick lying with its pick-up trigger on the pickable layer.
    Stackfall::Brick* LooseBrick(const engine::Vector3& pos, int faction = 0, float height = 0.1f) {
        engine::GameObject* go = Make("Brick");
        go->SetLayer(Stackfall::GameLayers::PICKABLE);
        go->transform()->SetPosition(pos);
        auto* trigger = go->AddComponent<engine::BoxCollider>();
        trigger->SetSize(engine::Vector3(0.4f, 0.2f, 0.4f));
        trigger->SetIsTrigger(true);
        go->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
        auto* brick = go->AddComponent<Stackfall::Brick>();
        brick->pickableCollider = trigger;
        brick->height = height;
        brick->OnSpawn(faction, engine::Color::white(), nullptr);
        return brick;
    }

    // An inactive brick template: its height is the racers' stack spacing.
    Stackfall::Brick* BrickTemplate(float height) {
        engine::GameObject* go = Make("BrickTemplate");
        go->SetActive(false);
        auto* brick = go->AddComponent<Stackfall::Brick>();
        brick->height = height;
        return brick;
    }

    // A skin as the templates make it, inactive as their copies come: the skin, its event receiver and
    // optionally a brick origin.
    Stackfall::PlayerSkin* Skin(const std::string& name, bool withBrickOrigin,
                                const engine::Vector3& originPos = engine::Vector3(0.0f, 1.0f, -0.3f)) {
        engine::GameObject* go = Make(name);
        go->SetActive(false);
        auto* skin = go->AddComponent<Stackfall::PlayerSkin>();
        go->AddComponent<Stackfall::CharaAnimEventReciever>();
        if (withBrickOrigin) {
            engine::GameObject* origin = Make("brick-origin", go);
            origin->transform()->SetLocalPosition(originPos);
            skin->brickOrigin = origin->transform();
        }
        return skin;
    }

    static std::shared_ptr<engine::AudioClip> Clip(const std::string& name) {
        return std::make_shared<engine::AudioClip>(name, 0.5f);
    }
};

}  // namespace stackfall_test
