#include "game/level/BrickSpawnPoint.h"

#include "game/level/Brick.h"
#include "game/level/Level.h"
#include "game/level/LevelFloor.h"

namespace Stackfall {

BrickSpawnPoint::BrickSpawnPoint(const BrickSpawnPoint& other)
    : engine::Cloneable<BrickSpawnPoint, OrvexGameUtils::ComponentBase>(other) {}
void BrickSpawnPoint::OnInitComponent() {}
bool BrickSpawnPoint::IsEmpty() const { return !brick; }
void BrickSpawnPoint::Spawn(Brick*, int, const engine::Color&) {}
void BrickSpawnPoint::Despawn() {}
void BrickSpawnPoint::OnPickedUp(PlayerCharacter*) {}
int BrickSpawnPoint::CompareByPickupTime(const BrickSpawnPoint*, const BrickSpawnPoint*) { return 0; }
int BrickSpawnPoint::CompareByPosition(const BrickSpawnPoint*, const BrickSpawnPoint*) { return 0; }

}  // namespace Stackfall
