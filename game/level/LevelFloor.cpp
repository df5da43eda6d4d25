/*
 * Keeps track of which factions have living racers on one floor and deals that floor's bricks to
 * match. Racers entering, leaving or dying lead to a recount into a bit mask; the bits that
 * changed decide whose bricks appear or vanish, and events follow. Each spawn point is assigned a
 * faction when the level resets, and points without a brick wait in a second list until a respawn
 * is requested. The reset has to run before racers enter, since it clears the masks and deals the
 * points. Bricks, their colours and the match's racers come from the owning level.
 */
#include "game/level/LevelFloor.h"

#include <algorithm>

#include "game/level/AIWanderingPoint.h"
#include "game/level/BrickSpawnPoint.h"
#include "game/level/Bridge.h"
#include "game/level/FactionMask.h"
#include "game/level/FinishArea.h"
#include "game/level/Level.h"
#include "game/level/PickablePowerUp.h"
#include "game/level/PlayerObstacle.h"
#include "game/level/PlayerTransporter.h"
#include "game/level/RefLists.h"
#include "game/racers/PlayerCharacter.h"
#include "game/racers/PlayerCommanderBase.h"

namespace Stackfall {
namespace {

template <class T>
void InitAll(const std::vector<engine::Ref<T>>& list) {
    for (const engine::Ref<T>& item : list) {
        if (item) item->InitComponent();
    }
}

// Null counts as not living, so callers can pass an unchecked reference.
bool IsLiving(const PlayerCharacter* chara) { return chara && !chara->isDead; }

}  // namespace

void LevelFloor::OnInitComponent() {
    if (!level) level = GetComponentInParent<Level>(true);
    CollectChildren();
    if (!finishZone) finishZone = GetComponentInChildren<FinishArea>(true);
    // Runs after the collecting above, because it walks the lists filled there.
    InitChildren();
    // Room for every point at once: the waiting list holds a point at most once, so later inserts
    // need no more memory.
    emptyBrickSpawnPoints.reserve(brickSpawnPoints.size());
    emptyBrickSpawnPoints.assign(brickSpawnPoints.begin(), brickSpawnPoints.end());
}

void LevelFloor::CollectChildren() {
    RefLists::CollectInChildren(this, bridges);
    RefLists::CollectInChildren(this, brickSpawnPoints);
    RefLists::CollectInChildren(this, wanderingPoints);
    RefLists::CollectInChildren(this, transporters);
    RefLists::CollectInChildren(this, pickablePowerUps);
    RefLists::CollectInChildren(this, obstacles);
}

void LevelFloor::InitChildren() {
    InitAll(brickSpawnPoints);
    InitAll(bridges);
    InitAll(wanderingPoints);
    InitAll(transporters);
    InitAll(obstacles);
    InitAll(pickablePowerUps);
}

bool LevelFloor::isFinalFloor() const { return static_cast<bool>(finishZone); }

// Returns the floor to its state before anyone arrived. Clearing both masks makes the next entry
// count as an arrival again, which is what brings out the initial bricks.
void LevelFloor::OnLevelReset() {
    InitComponent();
    players.clear();
    factionPresenceMask_ = 0;
    factionHistoryMask_ = 0;
    Level* owningLevel = level.Get();
    AssignFactionIds(owningLevel ? static_cast<int>(owningLevel->players.size()) : FactionMask::FACTION_COUNT);
    // Bricks are matched by the faction they carry, not by their point's, so the new deal just
    // above cannot hide old ones.
    DespawnedBricksForMask(FactionMask::ALL);
    for (const engine::Ref<PlayerObstacle>& obstacle : obstacles) {
        if (obstacle) obstacle->Spawn();
    }
    for (const engine::Ref<PickablePowerUp>& pickable : pickablePowerUps) {
        if (pickable) pickable->Spawn();
    }
    for (const engine::Ref<PlayerTransporter>& transporter : transporters) {
        if (transporter) transporter->OnLevelReset();
    }
}

bool LevelFloor::IsFactionOnBoard(int factionId) const {
    return FactionMask::Has(factionPresenceMask_, factionId);
}

// Compares the living racers' factions with the last known mask. If faction 0 was here (mask 1)
// and now only faction 2 is (mask 4), arrived is 4 and left is 1.
void LevelFloor::UpdateFactionPresence() {
    int oldPresence = factionPresenceMask_;
    int oldHistory = factionHistoryMask_;
    int presence = 0;
    for (const engine::Ref<PlayerCharacter>& chara : players) {
        if (IsLiving(chara.Get())) presence |= FactionMask::Bit(chara->factionId);
    }
    // A second racer of a faction already present changes nothing, nor does losing one of two.
    if (presence == oldPresence) return;
    factionPresenceMask_ = presence;

    int arrived = presence & ~oldPresence;
    int left = oldPresence & ~presence;
    if (arrived != 0) SpawnInitialBricksForMask(arrived);
    if (left != 0) DespawnedBricksForMask(left);
    // History only gains bits until the next reset, so the first-reached event below is raised
    // once per reset.
    factionHistoryMask_ = oldHistory | presence;

    // Events come last, so listeners find the masks and bricks already updated.
    if (arrived != 0) onPlayerEntered.Raise();
    if (left != 0) onPlayerLeft.Raise();
    if (oldPresence != 0 && presence == 0) onAllLeft.Raise();
    if (oldHistory == 0 && factionHistoryMask_ != 0) onFirstPlayerReached.Raise();
}

void LevelFloor::OnPlayerEnter(PlayerCharacter* chara) {
    if (!chara) return;
    // A repeated entry is ignored, which keeps each racer in the list once and spares the
    // commanders a second notice.
    if (RefLists::Contains(players, chara)) return;
    players.emplace_back(chara);
    UpdateFactionPresence();
    TellCommandersPlayersChanged();
}

// Reaches the living racers of the whole level, not just those on this floor.
void LevelFloor::TellCommandersPlayersChanged() {
    Level* owningLevel = level.Get();
    if (!owningLevel) return;
    // By index: a commander may change the level's racers while it hears the news.
    for (size_t i = 0; i < owningLevel->players.size(); ++i) {
        PlayerCharacter* chara = owningLevel->players[i].Get();
        if (!IsLiving(chara)) continue;
        if (PlayerCommanderBase* commander = chara->commander.Get()) commander->OnLevelFloorPlayersChanged(this);
    }
}

void LevelFloor::OnPlayerLeave(PlayerCharacter* chara) {
    if (!chara || !RefLists::Remove(players, chara)) return;
    UpdateFactionPresence();
}

// The racer stays in the list; the recount drops its faction only if isDead is already set and no
// living teammate remains here. The level hears of the death after the floor has settled its
// bricks.
void LevelFloor::OnPlayerDeath(PlayerCharacter* chara, PlayerCharacter* aggressor, int killMethod) {
    UpdateFactionPresence();
    if (Level* owningLevel = level.Get()) owningLevel->OnPlayerDeath(chara, aggressor, killMethod);
}

void LevelFloor::OnPlayerTriggerEntry(PlayerCharacter* player) {
    if (player) player->EnterLevelFloor(this);
}

// [SECTION] Brick economy

int LevelFloor::CollectDealFactions(int factionCount, int (&outFactions)[8]) const {
    int mask = 0;
    if (Level* owningLevel = level.Get()) mask = owningLevel->GetPlayerFactionMask();
    if (mask == 0) {
        for (int f = 0; f < std::min(factionCount, FactionMask::FACTION_COUNT); ++f) mask |= FactionMask::Bit(f);
    }
    int count = 0;
    for (int f = 0; f < FactionMask::FACTION_COUNT; ++f) {
        if (FactionMask::Has(mask, f)) outFactions[count++] = f;
    }
    return count;
}

// Deals factions to the points in turn. With factions 1 and 4 in play, five points get 1, 4, 1, 4,
// 1. A count of zero or less leaves the earlier deal in place.
void LevelFloor::AssignFactionIds(int factionCount) {
    InitComponent();
    if (factionCount <= 0) return;
    int factions[FactionMask::FACTION_COUNT] = {};
    int count = CollectDealFactions(factionCount, factions);
    if (count == 0) return;
    // The deal follows list order, so sorting first ties it to where the points lie.
    SortSpawnPointsSpatially();
    for (size_t i = 0; i < brickSpawnPoints.size(); ++i) {
        if (BrickSpawnPoint* point = brickSpawnPoints[i].Get())
            point->originalFactionId = factions[i % static_cast<size_t>(count)];
    }
}

void LevelFloor::SortSpawnPointsSpatially() {
    // Stable: points in one cell keep their scene order. It allocates nothing.
    RefLists::StableSort(brickSpawnPoints, BrickSpawnPoint::CompareByPosition);
}

void LevelFloor::SpawnInitialBricksForMask(int factionMask) {
    for (size_t i = 0; i < brickSpawnPoints.size(); ++i) {
        BrickSpawnPoint* point = brickSpawnPoints[i].Get();
        if (point && FactionMask::Has(factionMask, point->originalFactionId))
            SpawnAtPoint(point, point->originalFactionId);
    }
}

// Looks at the brick's own faction, so a point holding another faction's brick is left alone.
void LevelFloor::DespawnedBricksForMask(int factionMask) {
    for (size_t i = 0; i < brickSpawnPoints.size(); ++i) {
        BrickSpawnPoint* point = brickSpawnPoints[i].Get();
        if (!point) continue;
        Brick* held = point->brick.Get();
        if (held && FactionMask::Has(factionMask, held->spawnFactionId())) point->Despawn();
    }
}

// Reuses the brick the point already holds and asks the level for one only if there is none.
void LevelFloor::SpawnAtPoint(BrickSpawnPoint* spawnPoint, int factionId) {
    Level* owningLevel = level.Get();
    if (!owningLevel || !spawnPoint) return;
    Brick* brick = spawnPoint->brick.Get();
    if (!brick) brick = owningLevel->CreateBrick();
    if (!brick) return;
    // Done only once a brick is in hand; otherwise the point keeps its place among the waiting
    // ones.
    RemoveEmptySpawnPoint(spawnPoint);
    spawnPoint->Spawn(brick, factionId, owningLevel->GetFactionColor(factionId));
}

void LevelFloor::RemoveEmptySpawnPoint(BrickSpawnPoint* spawnPoint) {
    RefLists::Remove(emptyBrickSpawnPoints, spawnPoint);
}

void LevelFloor::AddEmptySpawnPoint(BrickSpawnPoint* spawnPoint) {
    if (!spawnPoint) return;
    if (RefLists::Contains(emptyBrickSpawnPoints, spawnPoint)) return;
    // The list is kept in order, so the point goes in after every point emptied at the same time or earlier.
    auto at = std::upper_bound(emptyBrickSpawnPoints.begin(), emptyBrickSpawnPoints.end(), spawnPoint,
                               [](const BrickSpawnPoint* point, const engine::Ref<BrickSpawnPoint>& listed) {
                                   return listed && BrickSpawnPoint::CompareByPickupTime(point, listed.Get()) < 0;
                               });
    emptyBrickSpawnPoints.insert(at, engine::Ref<BrickSpawnPoint>(spawnPoint));
}

BrickSpawnPoint* LevelFloor::GetNextSpawnPoint(int factionId) {
    return GetNextSpawnPointMask(FactionMask::Bit(factionId));
}

// The waiting list runs from earliest emptied to latest, so the first match is the one that has
// waited longest. With several factions in the mask, whichever of them has the earliest point
// wins.
BrickSpawnPoint* LevelFloor::GetNextSpawnPointMask(int factionMask) {
    for (const engine::Ref<BrickSpawnPoint>& point : emptyBrickSpawnPoints) {
        if (point && FactionMask::Has(factionMask, point->originalFactionId)) return point.Get();
    }
    return nullptr;
}

// Refuses a faction with no living racer here, so its bricks do not return after being cleared.
bool LevelFloor::RespawnBrick(int factionId) {
    if (!IsFactionOnBoard(factionId)) return false;
    BrickSpawnPoint* point = GetNextSpawnPoint(factionId);
    if (!point) return false;
    SpawnAtPoint(point, factionId);
    return true;
}

// [SECTION] Respawning

bool LevelFloor::CanRespawnHere() const {
    // A floor with a finish area never takes respawns, even if its points allow them.
    if (finishZone) return false;
    return std::any_of(wanderingPoints.begin(), wanderingPoints.end(),
                       [](const engine::Ref<AIWanderingPoint>& p) { return p && p->canRespawnHere; });
}

// Picks the closest point that allows respawning, or null if there is none. Squared distances give
// the same order without a root: 3 and 5 units compare as 9 and 25. On a tie the earlier point
// stays.
AIWanderingPoint* LevelFloor::GetRaspawnPoint(const engine::Vector3& curPos) const {
    AIWanderingPoint* nearest = nullptr;
    float nearestSq = 0.0f;
    for (const engine::Ref<AIWanderingPoint>& ref : wanderingPoints) {
        AIWanderingPoint* point = ref.Get();
        if (!point || !point->canRespawnHere) continue;
        float distSq = (point->transform()->position() - curPos).sqrMagnitude();
        if (!nearest || distSq < nearestSq) {
            nearest = point;
            nearestSq = distSq;
        }
    }
    return nearest;
}

}  // namespace Stackfall
