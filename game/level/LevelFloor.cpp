#include "game/level/LevelFloor.h"

#include "game/level/AIWanderingPoint.h"
#include "game/level/BrickSpawnPoint.h"
#include "game/level/Bridge.h"
#include "game/level/FinishArea.h"
#include "game/level/Level.h"
#include "game/level/PickablePowerUp.h"
#include "game/level/PlayerObstacle.h"
#include "game/level/PlayerTransporter.h"
#include "game/racers/PlayerCharacter.h"

namespace Stackfall {

LevelFloor::LevelFloor(const LevelFloor& other)
    : engine::Cloneable<LevelFloor, OrvexGameUtils::ComponentBase>(other) {}
void LevelFloor::OnInitComponent() {}
bool LevelFloor::isFinalFloor() const { return false; }
void LevelFloor::OnLevelReset() {}
bool LevelFloor::IsFactionOnBoard(int) const { return false; }
void LevelFloor::UpdateFactionPresence() {}
void LevelFloor::OnPlayerEnter(PlayerCharacter*) {}
void LevelFloor::OnPlayerLeave(PlayerCharacter*) {}
void LevelFloor::OnPlayerDeath(PlayerCharacter*, PlayerCharacter*, int) {}
void LevelFloor::OnPlayerTriggerEntry(PlayerCharacter*) {}
void LevelFloor::AssignFactionIds(int) {}
void LevelFloor::SpawnInitialBricksForMask(int) {}
void LevelFloor::DespawnedBricksForMask(int) {}
void LevelFloor::SpawnAtPoint(BrickSpawnPoint*, int) {}
bool LevelFloor::RespawnBrick(int) { return false; }
BrickSpawnPoint* LevelFloor::GetNextSpawnPoint(int) { return nullptr; }
BrickSpawnPoint* LevelFloor::GetNextSpawnPointMask(int) { return nullptr; }
void LevelFloor::AddEmptySpawnPoint(BrickSpawnPoint*) {}
bool LevelFloor::CanRespawnHere() const { return false; }
AIWanderingPoint* LevelFloor::GetRaspawnPoint(const engine::Vector3&) const { return nullptr; }
void LevelFloor::SortSpawnPointsSpatially() {}
int LevelFloor::CollectDealFactions(int, int (&)[8]) const { return 0; }

}  // namespace Stackfall
