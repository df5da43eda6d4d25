/*
 * Ties a place on a floor to the brick lying there. Spawn links both ways; Despawn and OnPickedUp
 * empty the point and report it to its floor, and a pick-up also stamps the time that
 * CompareByPickupTime sorts by.
 */
#include "game/level/BrickSpawnPoint.h"

#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "game/level/Brick.h"
#include "game/level/Level.h"
#include "game/level/LevelFloor.h"

namespace Stackfall {
namespace {

int CompareInts(int a, int b) { return (a > b) - (a < b); }

int CellOf(float coordinate) {
    // Cells are half a unit wide: 1.3 falls in cell 2 and -0.2 in cell -1. Comparing whole cells
    // keeps the order consistent where a tolerance on floats would not.
    return engine::Mathf::FloorToInt(coordinate * BrickSpawnPoint::INV_SPATIAL_SORT_STEP);
}

}  // namespace

// brick and pickupTime are left out on purpose and start at their defaults.
BrickSpawnPoint::BrickSpawnPoint(const BrickSpawnPoint& other)
    : engine::Cloneable<BrickSpawnPoint, OrvexGameUtils::ComponentBase>(other),
      level(other.level),
      levelFloor(other.levelFloor),
      originalFactionId(other.originalFactionId) {}

void BrickSpawnPoint::OnInitComponent() {
    levelFloor = GetComponentInParent<LevelFloor>(true);
    level = GetComponentInParent<Level>(true);
}

bool BrickSpawnPoint::IsEmpty() const { return !brick; }

void BrickSpawnPoint::Spawn(Brick* b, int factionId, const engine::Color& c) {
    if (!b) return;
    brick = b;
    b->gameObject()->SetActive(true);
    engine::Transform* tr = b->transform();
    tr->SetParent(transform(), false);
    tr->SetLocalPosition(engine::Vector3::zero());
    tr->SetLocalRotation(engine::Quaternion::identity());
    tr->SetLocalScale(engine::Vector3::one());
    // Comes last, since OnSpawn starts the growth from the pose and scale set above.
    b->OnSpawn(factionId, c, this);
}

void BrickSpawnPoint::Despawn() {
    Brick* held = brick.Get();
    if (!held) return;
    // Emptied before the brick is told, and the floor hears of it last, when the place is really
    // free.
    brick = nullptr;
    held->OnDespawn();
    if (LevelFloor* floor = levelFloor.Get()) floor->AddEmptySpawnPoint(this);
}

void BrickSpawnPoint::OnPickedUp(PlayerCharacter* chara) {
    brick = nullptr;
    pickupTime = engine::Time::time();
    if (LevelFloor* floor = levelFloor.Get()) floor->AddEmptySpawnPoint(this);
}

int BrickSpawnPoint::CompareByPickupTime(const BrickSpawnPoint* a, const BrickSpawnPoint* b) {
    if (a->pickupTime == b->pickupTime) return 0;
    return a->pickupTime < b->pickupTime ? -1 : 1;
}

int BrickSpawnPoint::CompareByPosition(const BrickSpawnPoint* a, const BrickSpawnPoint* b) {
    engine::Vector3 pa = a->transform()->position();
    engine::Vector3 pb = b->transform()->position();
    int byZ = CompareInts(CellOf(pa.z), CellOf(pb.z));
    if (byZ != 0) return byZ;
    int byX = CompareInts(CellOf(pa.x), CellOf(pb.x));
    if (byX != 0) return byX;
    return CompareInts(CellOf(pa.y), CellOf(pb.y));
}

}  // namespace Stackfall
