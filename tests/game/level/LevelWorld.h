#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "framework/tweening/MaterialColorTweener.h"
#include "framework/tweening/MaterialOptimizer.h"
#include "framework/tweening/ScaleTweener.h"
#include "game/level/AIWanderingPoint.h"
#include "game/level/BrickSpawnPoint.h"
#include "game/level/Bridge.h"
#include "game/level/BridgeGate.h"
#include "game/level/BridgeStep.h"
#include "game/level/GameLayers.h"
#include "game/level/Level.h"
#include "game/level/LevelFloor.h"
#include "game/racers/PlayerCharacter.h"
#include "game/racers/PlayerCommanderBase.h"

namespace stackfall_test {

// Counts what a racer's commander hears from floors and gates.
class LevelEventCommander : public engine::Cloneable<LevelEventCommander, Stackfall::PlayerCommanderBase> {
public:
    void OnGateEntered(Stackfall::BridgeGate*) override { ++gatesEntered; }
    void OnLevelFloorPlayersChanged(Stackfall::LevelFloor*) override { ++floorChanges; }
    int gatesEntered = 0;
    int floorChanges = 0;
};

// A small level made in code, the way a layout builds one: a level root with brick and step templates, a
// material optimiser, floors with grids of brick spawn points and bridges between them. Everything is made
// under an inactive root, so fields are set before anything initialises; Start() activates it.
class LevelWorld : public PhysicsFixture {
public:
    using MaterialPtr = std::shared_ptr<engine::Material>;

    LevelWorld();

    // The templates and the level root; call first.
    void BuildLevel();
    // A floor with a grid of brick spawn points one unit apart, in rows behind its origin (z < 0).
    Stackfall::LevelFloor* AddFloor(int columns, int rows, const engine::Vector3& origin = engine::Vector3::zero(),
                                    int tier = 1);
    // A straight bridge from the floor's origin along +z, with a gate to `to` at its end.
    Stackfall::Bridge* AddBridge(Stackfall::LevelFloor* from, int steps = 6, float length = 15.0f, float rise = 0.0f,
                                 Stackfall::LevelFloor* to = nullptr);
    // Activates the world, so everything initialises in scene order.
    void Start();

    // A racer with neither controller nor capsule: it stands where it is put and faces +z.
    Stackfall::PlayerCharacter* Racer(int faction, const engine::Vector3& pos = engine::Vector3::zero(),
                                      const std::string& name = "Racer");
    void GiveBricks(Stackfall::PlayerCharacter* racer, int count);

    // Where every brick the pool made is now; a brick counted twice or never is lost.
    struct Whereabouts {
        int pooled = 0;
        int atPoints = 0;
        int loose = 0;
        int stacked = 0;
        int inFlight = 0;
        int misplaced = 0;
    };
    Whereabouts Census() const;
    std::vector<Stackfall::PlayerCharacter*> racers;

    engine::GameObject* worldRoot = nullptr;
    engine::GameObject* templates = nullptr;
    Stackfall::Level* level = nullptr;
    Stackfall::Brick* brickTemplate = nullptr;
    Stackfall::BridgeStep* stepTemplate = nullptr;
    OrvexGameUtils::MaterialOptimizer* optimizer = nullptr;
    MaterialPtr brickMaterial;
    MaterialPtr stepMaterial;

private:
    Stackfall::Brick* MakeBrickTemplate();
    Stackfall::BridgeStep* MakeStepTemplate();
};

}  // namespace stackfall_test
