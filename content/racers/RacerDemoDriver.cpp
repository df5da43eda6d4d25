#include "content/racers/RacerDemoDriver.h"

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
    PlayerCharacter* chara = racer.Get();
    if (!lvl || !chara) return;
    started_ = true;
    lvl->InitComponent();
    chara->InitComponent();
    ResetWorld(*lvl);
    PlaceRacer(*lvl, *chara);
    engine::Physics::SyncTransforms();
    StartCamera(*lvl, *chara);
    lvl->matchInProgress = true;
    chara->OnStartGameplay();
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

void RacerDemoDriver::PlaceRacer(Level& lvl, PlayerCharacter& chara) {
    for (const engine::Ref<PlayerSpawnPoint>& point : lvl.playerSpawnPoints) {
        if (!point) continue;
        chara.TeleportTo(point->transform(), GROUND_CHECK_DISTANCE);
        break;
    }
    chara.OnLevelReset();
    if (LevelFloor* floor = lvl.startingFloor.Get()) chara.EnterLevelFloor(floor);
}

void RacerDemoDriver::StartCamera(Level& lvl, PlayerCharacter& chara) {
    PlayerCamera* camera = lvl.playerCam.Get();
    if (!camera) return;
    camera->targetPlayer = &chara;
    camera->EnterGameplayMode();
    camera->SnapToTarget();
}

}  // namespace Stackfall
