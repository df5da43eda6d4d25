#include "game/level/Brick.h"

#include "game/level/Bridge.h"
#include "game/level/BrickSpawnPoint.h"
#include "game/level/Level.h"
#include "game/level/LevelFloor.h"
#include "game/racers/PlayerCharacter.h"

namespace Stackfall {

Brick::Brick(const Brick& other) : engine::Cloneable<Brick, OrvexGameUtils::ComponentBase>(other) {}
void Brick::OnInitComponent() {}
PlayerCharacter* Brick::owner() const { return owner_.Get(); }
Level* Brick::level() const { return level_.Get(); }
LevelFloor* Brick::levelFloor() const { return levelFloor_.Get(); }
BrickSpawnPoint* Brick::spawnPoint() const { return spawnPoint_.Get(); }
Bridge* Brick::bridge() const { return bridge_.Get(); }
bool Brick::IsPickable(int) const { return false; }
bool Brick::IsBrickMoving() const { return false; }
Brick::AudioClipPtr Brick::GetPickupSound() const { return nullptr; }
void Brick::AssignToLevel(Level* newLevel) { level_ = newLevel; }
void Brick::EnableTrail(bool) {}
void Brick::PickUp(PlayerCharacter*, bool) {}
void Brick::OnPickupSuccess() {}
void Brick::EndPickup() {}
void Brick::AssumePlayerPosition(float) {}
void Brick::DestroyBrick() {}
void Brick::OnSpawn(int, const engine::Color&, BrickSpawnPoint*) {}
void Brick::OnDespawn() {}
void Brick::ResetAsLooseStatic() {}
void Brick::ExplodeLoose(bool) {}
void Brick::PutOnBridge(Bridge*, int) {}
void Brick::OnPutToBridgeDone() {}
void Brick::AssumeBridgePosition(float) {}
void Brick::OnDeathZoneEntered() {}
void Brick::OnTakenFromPool() {}
void Brick::OnReturnedToPool() {}
void Brick::UpdateBrick() {}

}  // namespace Stackfall
