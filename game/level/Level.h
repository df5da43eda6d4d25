#pragma once

// The orchestrator of a match. Sections:
//   [SECTION] Fields, in their authored order
//   [SECTION] Set-up
//   [SECTION] The match
//   [SECTION] Racers and bricks
//   [SECTION] Deaths, respawns and power-ups
//   [SECTION] Faction colours

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Cloneable.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "framework/ComponentBase.h"
#include "engine/math/Vector3.h"
#include "framework/tweening/MaterialOptimizer.h"
#include "game/app/KillScreen.h"
#include "game/data/LevelDefinition.h"
#include "game/data/MapDefinition.h"
#include "game/data/PowerUpType.h"
#include "game/level/Brick.h"
#include "game/level/ComponentPool.h"
#include "game/level/ILevelHost.h"

namespace Stackfall {

class Bridge;
class BridgeStep;
class GameDatabase;
class LevelFloor;
class PlayerCamera;
class PlayerCharacter;
class PlayerPickable;
class PlayerSpawnPoint;
class Podium;
class PodiumPlace;

// The one component at the root of a level's world. It finds the floors, bridges and spawn points, owns the
// brick pool and the shared materials of the level's colours, and is what racers, floors and bricks report
// to.
class Level : public engine::Cloneable<Level, OrvexGameUtils::ComponentBase> {
public:
    struct NpcData {
        engine::Ref<PlayerCharacter> chara;
        const LevelDefinition::PlayerDefinition* def = nullptr;
    };

    static constexpr int MIN_BRICK_POOL = 64;
    static constexpr int FACTION_COUNT = 8;

    // [SECTION] Fields, in their authored order
    static inline engine::Event<Level*> onLevelLoad;
    static inline engine::Ref<Level> main;
    bool matchInProgress = false;
    bool matchEnded = false;
    bool matchPaused = false;
    float baseCompletionTime = 0.0f;
    float endJumpDuration = 2.0f;
    float podiumCamTweenTime = 2.0f;
    engine::Ref<LevelFloor> startingFloor;
    engine::Ref<Brick> brickPrefab;
    engine::Ref<BridgeStep> bridgeStepPrefab;
    engine::Ref<PlayerCamera> playerCam;
    engine::Ref<Podium> podium;
    float matchTime = 0.0f;
    const MapDefinition::LevelDescription* levelDesc = nullptr;
    engine::Ref<PlayerCharacter> localPlayer;
    std::vector<engine::Ref<PlayerCharacter>> players;
    std::vector<engine::Ref<PlayerCharacter>> playersSorted;
    std::vector<NpcData> npcs;
    std::vector<engine::Ref<Brick>> looseBricks;
    std::vector<engine::Ref<Bridge>> bridges;
    std::vector<engine::Ref<LevelFloor>> levelFloors;
    std::vector<engine::Ref<PlayerPickable>> pickableItems;
    std::vector<engine::Ref<PlayerSpawnPoint>> playerSpawnPoints;
    std::vector<engine::Ref<PodiumPlace>> podiumPlaces;
    engine::Ref<OrvexGameUtils::MaterialOptimizer> materialOptimzier;
    engine::Ref<ILevelHost> gameplayMode;
    std::vector<std::shared_ptr<const engine::AudioClip>> defaultFootsteps;
    int initialBrickPoolCapacity = 100;
    ComponentPool<Brick> brickPool;
    engine::Ref<engine::Transform> brickPoolRoot;
    engine::Color factionColorA{1.0f, 0.0f, 0.0f, 1.0f};
    engine::Color factionColorB{0.0f, 0.0f, 1.0f, 1.0f};
    engine::Color factionColorC{0.0f, 1.0f, 0.0f, 1.0f};
    engine::Color factionColorD{1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f};
    engine::Color factionColorE{1.0f, 0.0f, 1.0f, 1.0f};
    engine::Color factionColorF{0.0f, 1.0f, 1.0f, 1.0f};
    engine::Color factionColorG{1.0f, 0.6f, 0.3f, 1.0f};
    engine::Color factionColorH{0.2f, 0.6f, 1.0f, 1.0f};
    engine::Event<> onLevelReset;
    engine::Event<> onLevelStart;
    engine::Event<> onLevelEnd;

    Level();

    // [SECTION] Set-up
    void InitLevel();
    // Builds the racers through the mode, fits the bridges to the level's difficulty and resets the world.
    // The mode is kept by reference, so it must be a scene component; none plays the scene's own racers.
    void InitForGameplay(ILevelHost* mode);
    void RebuildPlayers();
    void OnPlayersReady();
    void ReadjustBridges(float difficultyLevel);
    void ResetLevel();
    // Faction of computer racer i: the lowest ids, skipping the human's (none: -1).
    static int ComputerFactionId(int index, int humanFactionId);
    // The mask of the factions of the level's racers (bit 1 << factionId, ids 0 .. 7 only).
    int GetPlayerFactionMask() const;

    // [SECTION] The match
    void BeginMatch();
    void EndLevel(PlayerCharacter* winner);
    void PauseMatch();
    void UnpauseMatch();
    void UpdateLevel();

    // [SECTION] Racers and bricks
    void AddPlayer(PlayerCharacter* player);
    void RemovePlayer(PlayerCharacter* player);
    Brick* CreateBrick();
    void RegisterLooseBrick(Brick* brick);
    void RemoveLooseBrick(Brick* brick);
    void OnDisposeBrick(Brick* b);
    void OnBrickDespawn(Brick* brick);
    void OnBrickPutDown(Brick* brick, Bridge* bridge);
    void OnBrickDeath(Brick* brick);

    // [SECTION] Deaths, respawns and power-ups
    // The kill method arrives as the flag value of UI::KillScreen::KillMethod.
    void OnPlayerDeath(PlayerCharacter* player, PlayerCharacter* aggressor, int killMethod);
    void OnLocalPlayerDeath();
    void RespawnLocalPlayerAndContinue();
    void RespawnPlayer(PlayerCharacter* player);
    engine::Vector3 GetRespawnPosition(const engine::Vector3& curPos, LevelFloor* lastFloor) const;
    bool AreAllPlayersDead() const;
    bool AreAllLocalPlayersDead() const;
    void OnPlayerPowerUpStateChange(PlayerCharacter* player, PowerUpType powUpType, bool state);
    void UpdateBridgeLockState();

    // [SECTION] Faction colours
    engine::Color GetFactionColor(int factionId) const;
    void SetFactionColor(int factionId, const engine::Color& c);

    void FixedUpdate() override;

protected:
    void OnInitComponent() override;
    void OnDestroyComponent() override;

private:
    void SetUpBrickPool();
    void CollectChildren();
    void SortPlayerSpawnPoints();
    void DestroyPlayers();
    PlayerCharacter* SpawnRacer(const PlayerCharacter& prefab, const std::string& name);
    void JoinRacer(PlayerCharacter* chara);
    PlayerCharacter* BuildLocalPlayer(ILevelHost& mode, GameDatabase& db);
    void BuildComputerPlayers(ILevelHost& mode, GameDatabase& db, const LevelDefinition* levelDef,
                              int humanFactionId);
    void AdoptScenePlayers();
    void TakeLooseBricksOutOfPlay();
    void PlacePlayersAtSpawnPoints();
    void ResetCamera();
    void RankPlayers();
    void SendPlayersToPodium();

    // Calls f on every present racer, walking by index, so a racer that leaves the list on the way cannot break
    // the walk.
    template <class F>
    void ForEachPlayer(F f) {
        for (size_t i = 0; i < players.size(); ++i) {
            if (PlayerCharacter* chara = players[i].Get()) f(*chara);
        }
    }
};

}  // namespace Stackfall
