/*
 * Brings a level and its racers into a running match in a fixed order: initialise, reset the
 * world, place the racers, aim the camera, then start play. The match flag is down during the
 * reset and goes up just before the racers are told to start. Null racers, floors and bridges are
 * skipped, so a partly built scene still runs.
 */
#include "content/racers/RacerDemoDriver.h"

#include <algorithm>

#include "engine/physics/Physics.h"
#include "game/level/Bridge.h"
#include "game/level/Level.h"
#include "game/level/LevelFloor.h"
#include "game/level/PlayerSpawnPoint.h"
#include "game/racers/PlayerCamera.h"
#include "game/racers/PlayerCharacter.h"

namespace Stackfall {
namespace {

constexpr float GROUND_CHECK_DISTANCE = 3.0f;

}  // namespace

void RacerDemoDriver::OnEnableComponent() {
    if (!started_) ResetAndStart();
}

void RacerDemoDriver::ResetAndStart() {
    Level* lvl = level.Get();
    // Leaving before `started_` is set means that a later enable tries again once a level has been
    // assigned.
    if (!lvl) return;
    started_ = true;
    lvl->InitComponent();
    for (const engine::Ref<PlayerCharacter>& chara : racers) {
        if (chara) chara->InitComponent();
    }
    // The racers exist: each bridge's faction walls now stop only their own faction.
    lvl->OnPlayersReady();
    ResetWorld(*lvl);
    PlaceRacers(*lvl);
    // Teleporting moved the transforms; this passes the new positions to the physics world before
    // the camera and gameplay begin.
    engine::Physics::SyncTransforms();
    if (!racers.empty() && racers[0]) StartCamera(*lvl, *racers[0]);
    lvl->matchInProgress = true;
    for (const engine::Ref<PlayerCharacter>& chara : racers) {
        if (chara) chara->OnStartGameplay();
    }
}

void RacerDemoDriver::ResetWorld(Level& lvl) {
    lvl.matchInProgress = false;
    for (const engine::Ref<LevelFloor>& floor : lvl.levelFloors) {
        if (floor) floor->OnLevelReset();
    }
    for (const engine::Ref<Bridge>& bridge : lvl.bridges) {
        if (bridge) bridge->OnLevelReset();
    }
}

void RacerDemoDriver::PlaceRacers(Level& lvl) {
    // Racers beyond the last spawn point are not moved, but they are still reset and still enter
    // the starting floor below.
    const size_t placed = std::min(racers.size(), lvl.playerSpawnPoints.size());
    for (size_t i = 0; i < placed; ++i) {
        PlayerCharacter* chara = racers[i].Get();
        PlayerSpawnPoint* point = lvl.playerSpawnPoints[i].Get();
        if (chara && point) chara->TeleportTo(point->transform(), GROUND_CHECK_DISTANCE);
    }
    for (const engine::Ref<PlayerCharacter>& chara : racers) {
        if (chara) chara->OnLevelReset();
    }
    LevelFloor* floor = lvl.startingFloor.Get();
    // A loop of its own, so every racer has been reset before the first one enters the floor, and
    // no reset can undo an entry.
    for (const engine::Ref<PlayerCharacter>& chara : racers) {
        if (chara && floor) chara->EnterLevelFloor(floor);
    }
}

void RacerDemoDriver::StartCamera(Level& lvl, PlayerCharacter& chara) {
    PlayerCamera* camera = lvl.playerCam.Get();
    if (!camera) return;
    camera->targetPlayer = &chara;
    camera->EnterGameplayMode();
    camera->SnapToTarget();
}

}  // namespace Stackfall
