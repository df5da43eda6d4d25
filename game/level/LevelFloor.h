#pragma once

// One floor of a level. Sections:
//   [SECTION] Fields, in their authored order
//   [SECTION] Lifecycle and presence
//   [SECTION] Brick economy
//   [SECTION] Respawning

#include <cstdint>
#include <vector>

#include "engine/core/Cloneable.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "framework/ComponentBase.h"
#include "game/level/IPlayerTrigger.h"

namespace Stackfall {

class AIWanderingPoint;
class BrickSpawnPoint;
class Bridge;
class FinishArea;
class Level;
class PickablePowerUp;
class PlayerCharacter;
class PlayerObstacle;
class PlayerTransporter;

// The root of one floor: it collects what lies on it, keeps track of the racers standing on it, and runs
// the floor's brick economy (which faction each spawn point serves, when bricks appear, where a used brick
// is replaced).
class LevelFloor : public engine::Cloneable<LevelFloor, OrvexGameUtils::ComponentBase>, public IPlayerTrigger {
public:
    // [SECTION] Fields, in their authored order
    engine::Ref<Level> level;
    int tier = 0;
    std::vector<engine::Ref<Bridge>> bridges;
    std::vector<engine::Ref<AIWanderingPoint>> wanderingPoints;
    engine::Event<> onFirstPlayerReached;
    engine::Event<> onPlayerEntered;
    engine::Event<> onPlayerLeft;
    engine::Event<> onAllLeft;
    std::vector<engine::Ref<PlayerCharacter>> players;
    std::vector<engine::Ref<BrickSpawnPoint>> brickSpawnPoints;
    std::vector<engine::Ref<BrickSpawnPoint>> emptyBrickSpawnPoints;
    std::vector<engine::Ref<PlayerTransporter>> transporters;
    std::vector<engine::Ref<PickablePowerUp>> pickablePowerUps;
    std::vector<engine::Ref<PlayerObstacle>> obstacles;
    // The finish zone, on the last floor only.
    engine::Ref<FinishArea> finishZone;

    int factionPresenceMask() const { return factionPresenceMask_; }
    int factionHistoryMask() const { return factionHistoryMask_; }
    int brickSpawnPointCount() const { return static_cast<int>(brickSpawnPoints.size()); }
    bool isFinalFloor() const;

    // [SECTION] Lifecycle and presence
    void OnLevelReset();
    void OnPlayersReady() {}
    bool IsFactionOnBoard(int factionId) const;
    void UpdateFactionPresence();
    void OnPlayerEnter(PlayerCharacter* chara);
    void OnPlayerLeave(PlayerCharacter* chara);
    void OnPlayerDeath(PlayerCharacter* chara, PlayerCharacter* aggressor, int killMethod);
    void OnPlayerTriggerEntry(PlayerCharacter* player) override;
    void OnPlayerTriggerExit(PlayerCharacter* player) override {}

    // [SECTION] Brick economy
    // Deals the spawn points in turn over the factions of the level's racers, ascending (0 .. count - 1
    // without a level's racers to ask).
    void AssignFactionIds(int factionCount);
    void SpawnInitialBricksForMask(int factionMask);
    void DespawnedBricksForMask(int factionMask);
    void SpawnAtPoint(BrickSpawnPoint* spawnPoint, int factionId);
    bool RespawnBrick(int factionId);
    BrickSpawnPoint* GetNextSpawnPoint(int factionId);
    BrickSpawnPoint* GetNextSpawnPointMask(int factionMask);
    void AddEmptySpawnPoint(BrickSpawnPoint* spawnPoint);

    // [SECTION] Respawning
    bool CanRespawnHere() const;
    AIWanderingPoint* GetRaspawnPoint(const engine::Vector3& curPos) const;
    std::vector<engine::Ref<PlayerTransporter>>& GetTransporerList() { return transporters; }

protected:
    void OnInitComponent() override;

private:
    void CollectChildren();
    void InitChildren();
    void SortSpawnPointsSpatially();
    // The factions the spawn points are dealt to, ascending; at most eight.
    int CollectDealFactions(int factionCount, int (&outFactions)[8]) const;
    void RemoveEmptySpawnPoint(BrickSpawnPoint* spawnPoint);
    void TellCommandersPlayersChanged();

    int factionPresenceMask_ = 0;
    int factionHistoryMask_ = 0;
};

}  // namespace Stackfall
