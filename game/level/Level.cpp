#include "game/level/Level.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "game/data/GameConstants.h"
#include "game/level/Bridge.h"
#include "game/level/BridgeStep.h"
#include "game/level/FactionMask.h"
#include "game/level/GameLayers.h"
#include "game/level/LevelFloor.h"
#include "game/level/PlayerPickable.h"
#include "game/level/PlayerSpawnPoint.h"
#include "game/level/RefLists.h"
#include "game/racers/PlayerCamera.h"
#include "game/racers/PlayerCharacter.h"

namespace Stackfall {
namespace {

constexpr const char* BRICK_POOL_ROOT_NAME = "brick-pool-root";

}  // namespace

Level::Level() {
    players.reserve(FACTION_COUNT);
    npcs.reserve(FACTION_COUNT);
    looseBricks.reserve(100);
    bridges.reserve(16);
    levelFloors.reserve(10);
    pickableItems.reserve(10);
}

// [SECTION] Set-up

void Level::OnInitComponent() {
    GameLayers::Setup();
    if (!brickPoolRoot) {
        engine::GameObject* root = engine::GameObject::Create(BRICK_POOL_ROOT_NAME, transform());
        brickPoolRoot = root->transform();
    }
    SetUpBrickPool();
    InitLevel();
    onLevelLoad.Raise(this);
}

void Level::SetUpBrickPool() {
    if (!brickPrefab) {
        engine::Log::Error("Level [{0}] has no brick prefab set!", gameObject()->name());
        return;
    }
    brickPool.SetParent(brickPoolRoot.Get());
    brickPool.SetPrefab(brickPrefab.Get());
    brickPool.DestroyAll();
    brickPool.Allocate(std::max(initialBrickPoolCapacity, MIN_BRICK_POOL));
}

void Level::InitLevel() {
    main = this;
    CollectChildren();
    if (playerCam) playerCam->InitComponent();
    for (const engine::Ref<LevelFloor>& floor : levelFloors) {
        if (floor) floor->InitComponent();
    }
    for (const engine::Ref<PlayerPickable>& item : pickableItems) {
        if (item) item->InitComponent();
    }
    SortPlayerSpawnPoints();
    for (const engine::Ref<Bridge>& bridge : bridges) {
        if (!bridge) continue;
        bridge->InitComponent();
        bridge->OnLevelInit(this);
    }
}

void Level::CollectChildren() {
    RefLists::CollectInChildren(this, bridges);
    RefLists::CollectInChildren(this, levelFloors);
    RefLists::CollectInChildren(this, pickableItems);
    RefLists::CollectInChildren(this, playerSpawnPoints);
}

void Level::SortPlayerSpawnPoints() { RefLists::StableSort(playerSpawnPoints, PlayerSpawnPoint::Compare); }

void Level::OnPlayersReady() {
    for (const engine::Ref<LevelFloor>& floor : levelFloors) {
        if (floor) floor->OnPlayersReady();
    }
    for (const engine::Ref<Bridge>& bridge : bridges) {
        if (bridge) bridge->OnPlayersReady();
    }
}

void Level::ReadjustBridges(float difficultyLevel) {
    int racers = static_cast<int>(players.size());
    // Without racers there is no share of bricks to fit the bridges to: they keep their length.
    if (racers <= 0) return;
    float d = engine::Mathf::Clamp01(difficultyLevel);
    float multiplier =
        engine::Mathf::Lerp(GameConstants::bridgeLenMultiplierOnEasy, GameConstants::bridgeLenMultiplierOnHard, d);
    for (const engine::Ref<LevelFloor>& floorRef : levelFloors) {
        LevelFloor* floor = floorRef.Get();
        if (!floor) continue;
        int bricksPerRacer = std::max(1, floor->brickSpawnPointCount() / racers);
        int shortest = 0;
        for (const engine::Ref<Bridge>& bridge : floor->bridges) {
            int original = bridge ? bridge->GetOriginalStepCount() : 0;
            if (original > 0 && (shortest == 0 || original < shortest)) shortest = original;
        }
        if (shortest == 0) continue;
        int rec = engine::Mathf::FloorToInt(multiplier * static_cast<float>(bricksPerRacer));
        for (const engine::Ref<Bridge>& bridge : floor->bridges) {
            if (bridge) bridge->ReadjustDifficulty(std::max(rec, GameConstants::minBridgeLen), shortest);
        }
    }
}

int Level::GetPlayerFactionMask() const {
    int mask = 0;
    for (const engine::Ref<PlayerCharacter>& chara : players) {
        if (chara) mask |= FactionMask::Bit(chara->factionId);
    }
    return mask;
}

void Level::InitForGameplay(ILevelHost* mode) {}

void Level::RebuildPlayers() {}

void Level::ResetLevel() {}

// [SECTION] The match

void Level::BeginMatch() {}

void Level::EndLevel(PlayerCharacter* winner) {}

void Level::PauseMatch() {}

void Level::UnpauseMatch() {}

void Level::UpdateLevel() {}

void Level::FixedUpdate() { UpdateLevel(); }

void Level::OnDestroyComponent() {}

// [SECTION] Racers and bricks

void Level::AddPlayer(PlayerCharacter* player) {
    if (player && !RefLists::Contains(players, player)) players.emplace_back(player);
}

void Level::RemovePlayer(PlayerCharacter* player) { RefLists::Remove(players, player); }

Brick* Level::CreateBrick() {
    if (brickPool.UnusedCount() == 0 && !brickPool.CanCreate()) return nullptr;
    Brick* brick = brickPool.Add();
    brick->AssignToLevel(this);
    brick->OnTakenFromPool();
    return brick;
}

void Level::RegisterLooseBrick(Brick* brick) {
    if (brick && !RefLists::Contains(looseBricks, brick)) looseBricks.emplace_back(brick);
}

void Level::RemoveLooseBrick(Brick* brick) { RefLists::Remove(looseBricks, brick); }

void Level::OnDisposeBrick(Brick* b) {
    if (!b) return;
    RemoveLooseBrick(b);
    b->OnReturnedToPool();
    int before = brickPool.Count();
    brickPool.Remove(b);
    // A brick the pool never handed out (one placed in the scene) leaves play all the same.
    if (brickPool.Count() == before) b->gameObject()->SetActive(false);
}

void Level::OnBrickDespawn(Brick* brick) { OnDisposeBrick(brick); }

void Level::OnBrickPutDown(Brick* brick, Bridge* bridge) {
    if (!brick) return;
    int spawnFaction = brick->spawnFactionId();
    OnDisposeBrick(brick);
    LevelFloor* floor = bridge ? bridge->levelFloor.Get() : nullptr;
    if (floor) floor->RespawnBrick(spawnFaction);
}

void Level::OnBrickDeath(Brick* brick) {
    engine::Ref<Brick> present(brick);
    if (!present) return;
    int spawnFaction = brick->spawnFactionId();
    LevelFloor* floor = brick->levelFloor();
    OnDisposeBrick(brick);
    if (floor) floor->RespawnBrick(spawnFaction);
}

// [SECTION] Deaths, respawns and power-ups

void Level::OnPlayerDeath(PlayerCharacter* player, PlayerCharacter* aggressor, int killMethod) {
    if (matchEnded) return;
}

void Level::OnLocalPlayerDeath() {}

void Level::RespawnLocalPlayerAndContinue() {}

void Level::RespawnPlayer(PlayerCharacter* player) {}

engine::Vector3 Level::GetRespawnPosition(const engine::Vector3& curPos, LevelFloor* lastFloor) const {
    return curPos;
}

bool Level::AreAllPlayersDead() const { return true; }

bool Level::AreAllLocalPlayersDead() const { return false; }

void Level::OnPlayerPowerUpStateChange(PlayerCharacter* player, PowerUpType powUpType, bool state) {}

void Level::UpdateBridgeLockState() {}

// [SECTION] Faction colours

engine::Color Level::GetFactionColor(int factionId) const {
    switch (factionId) {
        case 0: return factionColorA;
        case 1: return factionColorB;
        case 2: return factionColorC;
        case 3: return factionColorD;
        case 4: return factionColorE;
        case 5: return factionColorF;
        case 6: return factionColorG;
        case 7: return factionColorH;
        default: return engine::Color::white();
    }
}

void Level::SetFactionColor(int factionId, const engine::Color& c) {
    engine::Color* slots[FACTION_COUNT] = {&factionColorA, &factionColorB, &factionColorC, &factionColorD,
                                           &factionColorE, &factionColorF, &factionColorG, &factionColorH};
    if (FactionMask::IsValid(factionId)) *slots[factionId] = c;
}

}  // namespace Stackfall
