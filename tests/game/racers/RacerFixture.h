/*
 * Builds the objects that racer tests need on top of the physics fixture. Racer, Slab, LooseBrick
 * and Skin make single pieces for tests that wire things up themselves. BuildWorld makes a whole
 * level with a floor and a bridge, WorldRacer adds racers to it, and StartMatch puts it into play.
 * What a world racer reports ends up in its RecordingCommander, which the test fetches with
 * CommanderOf.
 */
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
#include "game/level/Bridge.h"
#include "game/level/BridgeStep.h"
#include "game/level/Level.h"
#include "game/level/LevelFloor.h"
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
    // A null bridge gets its own entry, so a test can tell entering a bridge from being told that
    // there is none.
    void OnBridgeEneterd(Stackfall::Bridge* b) override { events.push_back(b ? "enter" : "enter-none"); }
    void OnBridgeExited(Stackfall::Bridge*) override { events.push_back("exit"); }
    void OnLevelFloorEneterd(Stackfall::LevelFloor*) override { events.push_back("floor"); }
    void OnLevelReset() override { events.push_back("reset"); }
    void OnLevelEnd(bool victory) override { events.push_back(victory ? "won" : "lost"); }
    int pickedUp = 0;
    std::vector<int> putDownSteps;
    std::vector<std::string> events;
};

// A world with racers built as the racer templates are: capsule of radius 0.3 and height 1.8 on its feet, a
// rigid body without gravity and with rotation locked (the controller applies gravity), the controller
// and the racer. Every Steps() frame runs exactly one physics step.
class RacerFixture : public PhysicsFixture {
public:
    // Runs before the constructors of derived fixtures, which already create objects on these
    // layers.
    RacerFixture() { Stackfall::GameLayers::Setup(); }

    Stackfall::PlayerCharacter* Racer(const engine::Vector3& feet, const std::string& name = "Racer") {
        engine::GameObject* go = Make(name);
        go->SetLayer(Stackfall::GameLayers::RACER);
        go->transform()->SetPosition(feet);
        auto* capsule = go->AddComponent<engine::CapsuleCollider>();
        capsule->SetRadius(0.3f);
        capsule->SetHeight(1.8f);
        // The centre is half the height of 1.8 above the origin, so the capsule's lower end
        // touches the object's position and the racer is placed by its feet.
        capsule->SetCenter(engine::Vector3(0.0f, 0.9f, 0.0f));
        auto* body = go->AddComponent<engine::Rigidbody>();
        body->SetUseGravity(false);
        body->SetFreezeRotation(true);
        // Objects are given a layer, while searches take a mask; here the mask decides what the
        // controller counts as ground, and below what the racer can pick up.
        go->AddComponent<OrvexGameUtils::CharaController>()->groundLayerMask = Stackfall::GameLayers::GROUND_MASK;
        auto* racer = go->AddComponent<Stackfall::PlayerCharacter>();
        racer->pickableLayer = Stackfall::GameLayers::PICKABLE_MASK;
        return racer;
    }

    // A slab whose top lies at y = 0, on the ground layer.
    engine::BoxCollider* Slab(const engine::Vector3& centreTop = engine::Vector3::zero(),
                              const engine::Vector3& size = engine::Vector3(40.0f, 1.0f, 40.0f)) {
        // Box takes the centre, so the slab is lowered by half its height: with the default size
        // the centre lies at -0.5 and the top at 0.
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
        // Kinematic, so that gravity does not pull the brick away from where the test put it.
        go->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
        auto* brick = go->AddComponent<Stackfall::Brick>();
        brick->pickableCollider = trigger;
        brick->height = height;
        // Spawned last, when the collider and the height are already in place.
        brick->OnSpawn(faction, engine::Color::white(), nullptr);
        return brick;
    }

    // An inactive brick template: its height is the racers' stack spacing.
    Stackfall::Brick* BrickTemplate(float height) {
        // Has neither collider nor body, so it serves for its height only; BuildWorld uses the
        // complete BrickPrefab instead.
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
        // The receiver is only added here, not linked to the skin; the skin has to find it by
        // itself.
        go->AddComponent<Stackfall::CharaAnimEventReciever>();
        if (withBrickOrigin) {
            engine::GameObject* origin = Make("brick-origin", go);
            origin->transform()->SetLocalPosition(originPos);
            skin->brickOrigin = origin->transform();
        }
        return skin;
    }

    // The level world racers build in: a level with brick and step templates, one floor whose slab top lies
    // at y = 0 for z < 0, and a straight bridge from z = 0 (one unit per step) rising to the next floor.
    struct World {
        Stackfall::Level* level = nullptr;
        Stackfall::LevelFloor* floor = nullptr;
        Stackfall::Bridge* bridge = nullptr;
    };
    World BuildWorld(int steps = 10, float rise = 2.0f) {
        World w;
        engine::GameObject* root = Make("Level");
        // The root stays inactive until the last step, so that the level, floor and bridge become
        // active with their templates and sizes already set. New parts belong before the
        // SetActive(true) at the end.
        root->SetActive(false);
        w.level = root->AddComponent<Stackfall::Level>();
        w.level->brickPrefab = BrickPrefab();
        w.level->bridgeStepPrefab = StepPrefab();
        w.level->initialBrickPoolCapacity = 64;
        engine::GameObject* floorGo = Make("Floor", root);
        w.floor = floorGo->AddComponent<Stackfall::LevelFloor>();
        // Centred at z = -10 with a length of 20, the slab covers z from -20 to 0 and ends where
        // the bridge begins. Its top is -0.5 + 0.5 = 0.
        engine::BoxCollider* slab =
            Box("FloorSlab", engine::Vector3(0.0f, -0.5f, -10.0f), engine::Vector3(20.0f, 1.0f, 20.0f), floorGo);
        slab->gameObject()->SetLayer(Stackfall::GameLayers::GROUND);
        // Covers the same ground as the slab, from y = 0 up to 3. It is a trigger, so racers pass
        // through it.
        engine::BoxCollider* volume =
            Box("FloorVolume", engine::Vector3(0.0f, 1.5f, -10.0f), engine::Vector3(20.0f, 3.0f, 20.0f), floorGo);
        volume->SetIsTrigger(true);
        volume->gameObject()->SetLayer(Stackfall::GameLayers::TRIGGER_VOLUME);
        engine::GameObject* bridgeGo = Make("Bridge", floorGo);
        w.bridge = bridgeGo->AddComponent<Stackfall::Bridge>();
        w.bridge->maxSteps = steps;
        // One unit of length per step: the default of 10 steps gives a bridge 10 long that rises
        // by 2, or 0.2 per step on average.
        w.bridge->bridgeLen = float(steps);
        w.bridge->elevationEnd = rise;
        w.bridge->factionBlockLayer = Stackfall::GameLayers::FACTION_WALL_MASK;
        // Called after the length, rise and blocking layer are set, and while the root is still
        // inactive.
        w.bridge->CreateTriggerVolumes();
        root->SetActive(true);
        return w;
    }
    // A racer of the world's level, at the start of a match.
    Stackfall::PlayerCharacter* WorldRacer(const World& w, const engine::Vector3& feet, int faction,
                                           const std::string& name = "Racer") {
        Stackfall::PlayerCharacter* racer = Racer(feet, name);
        racer->SetFactionId(faction);
        racer->AssignToLevel(w.level);
        // The commander sits on the racer's own object, which is where CommanderOf looks for it.
        // Racers made with Racer() alone have none.
        racer->AssignCommander(racer->gameObject()->AddComponent<RecordingCommander>());
        return racer;
    }
    static void StartMatch(const World& w) {
        // Floor and bridge are reset by hand here, and the match flag is set directly afterwards,
        // so a test gets a running match without going through a countdown or other screens.
        w.level->OnPlayersReady();
        w.floor->OnLevelReset();
        w.bridge->OnLevelReset();
        w.level->matchInProgress = true;
    }
    static RecordingCommander* CommanderOf(const Stackfall::PlayerCharacter* racer) {
        return racer->GetComponent<RecordingCommander>();
    }

    Stackfall::Brick* BrickPrefab() {
        engine::GameObject* go = Make("BrickPrefab");
        go->SetActive(false);
        go->SetLayer(Stackfall::GameLayers::FLYING_BRICK);
        auto* body = go->AddComponent<engine::Rigidbody>();
        body->SetIsKinematic(true);
        auto* solid = go->AddComponent<engine::BoxCollider>();
        solid->SetSize(engine::Vector3(0.4f, 0.1f, 0.2f));
        // An object has one layer, so the pick-up trigger needs a child of its own: the solid box
        // stays on the flying brick layer while the trigger is found on the pickable one.
        engine::GameObject* pick = Make("pickable", go);
        pick->SetLayer(Stackfall::GameLayers::PICKABLE);
        auto* trigger = pick->AddComponent<engine::BoxCollider>();
        trigger->SetSize(engine::Vector3(0.4f, 0.2f, 0.4f));
        trigger->SetIsTrigger(true);
        auto* brick = go->AddComponent<Stackfall::Brick>();
        brick->height = 0.1f;
        brick->rb = body;
        brick->dynamicCollider = solid;
        brick->pickableCollider = trigger;
        return brick;
    }
    Stackfall::BridgeStep* StepPrefab() {
        engine::GameObject* go = Make("StepPrefab");
        go->SetActive(false);
        go->SetLayer(Stackfall::GameLayers::GROUND);
        auto* step = go->AddComponent<Stackfall::BridgeStep>();
        // The collider takes its size from the step component, so the two agree even if the step's
        // default size changes.
        go->AddComponent<engine::BoxCollider>()->SetSize(step->size);
        return step;
    }

    static std::shared_ptr<engine::AudioClip> Clip(const std::string& name) {
        return std::make_shared<engine::AudioClip>(name, 0.5f);
    }
};

}  // namespace stackfall_test
