/*
 * Steers a racer through a fixed plan: gather bricks, run to a bridge's entrance, climb to its
 * exit and stop. OnFixedUpdateControl runs Collect or Climb according to phase_, and each call
 * issues the run order afresh. Arrivals come back through Arrive, which only sets arrived_; Climb
 * consumes the flag on a later step and moves to the next phase. Running out of bricks on an
 * unfinished bridge leads back down through Descending to Collecting, and so does reaching a new
 * floor, without the descent.
 */
#include "content/racers/ScriptedCommander.h"

#include <limits>

#include "game/level/Brick.h"
#include "game/level/BrickSpawnPoint.h"
#include "game/level/Bridge.h"
#include "game/level/Level.h"
#include "game/level/LevelFloor.h"
#include "game/racers/PlayerCharacter.h"

namespace Stackfall {

using CharaState = PlayerCharacter::CharaState;

// Copies the settings but not the progress. onArrived_ is left out because it captures this, and a
// copy would report arrivals to the original commander.
ScriptedCommander::ScriptedCommander(const ScriptedCommander& other)
    : Cloneable(other),
      bricksToCollect(other.bricksToCollect),
      targetBridge(other.targetBridge),
      arrivalThreshold(other.arrivalThreshold) {}

void ScriptedCommander::OnLinkToChara(PlayerCharacter* chara) {
    PlayerCommanderBase::OnLinkToChara(chara);
    phase_ = Phase::Collecting;
}

void ScriptedCommander::OnLevelReset() {
    phase_ = Phase::Collecting;
    arrived_ = false;
}

// On a new floor the old bridge is behind: collect here, and build this floor's bridge if there is one.
void ScriptedCommander::OnLevelFloorEneterd(LevelFloor* floor) {
    // Ignored while the racer is still on a bridge. Clearing the target makes ChosenBridge pick
    // from the new floor.
    if (phase_ == Phase::Climbing && floor && player && player->bridge.Get() == nullptr) {
        phase_ = Phase::Collecting;
        targetBridge = nullptr;
    }
}

void ScriptedCommander::Arrive() {
    arrived_ = true;
}

void ScriptedCommander::OnFixedUpdateControl() {
    PlayerCharacter* chara = player.Get();
    // The phase is kept while the racer is not running or no match is on, so the plan resumes
    // where it stopped.
    if (!chara || chara->state != CharaState::Running) return;
    Level* level = chara->level.Get();
    if (!level || !level->matchInProgress) return;
    switch (phase_) {
        case Phase::Collecting:
            Collect(*chara);
            break;
        case Phase::ToEntrance:
        case Phase::Climbing:
        case Phase::Descending:
            Climb(*chara);
            break;
        case Phase::Done:
            chara->StopMoving();
            break;
    }
}

void ScriptedCommander::Collect(PlayerCharacter& chara) {
    // Searches only below the quota and while the racer can pick up: with a quota of 10, the ninth
    // brick still leads to another search. When no brick is found, whatever is carried goes to the
    // bridge.
    Brick* nearest = chara.bricksTotalCount() < bricksToCollect && chara.canPickupBricks()
                         ? NearestPickableBrick(chara)
                         : nullptr;
    if (nearest) {
        // Needs no arrival callback, as the nearest brick is looked up again on each step.
        chara.RunToTarget(nearest->transform()->position(), 1.0f, 0.05f, nullptr);
        return;
    }
    if (chara.bricksTotalCount() == 0 || !ChosenBridge(chara)) {
        chara.StopMoving();
        return;
    }
    phase_ = Phase::ToEntrance;
    // Drops any arrival left from an earlier run, which Climb would otherwise take for reaching
    // the entrance.
    arrived_ = false;
}

// Entrance, then exit; with the stack spent on the way up, back down to the entrance and collect again.
void ScriptedCommander::Climb(PlayerCharacter& chara) {
    Bridge* bridge = ChosenBridge(chara);
    if (!bridge) {
        phase_ = Phase::Collecting;
        return;
    }
    // An empty stack matters only while steps are missing; on a finished bridge the racer keeps
    // climbing. Clearing arrived_ here stops an arrival reported on the way up from counting as
    // the entrance.
    if (phase_ == Phase::Climbing && chara.bricksTotalCount() == 0 &&
        bridge->builtStepCount() < bridge->maxSteps) {
        phase_ = Phase::Descending;
        arrived_ = false;
    }
    if (arrived_) {
        arrived_ = false;
        if (phase_ == Phase::ToEntrance) {
            phase_ = Phase::Climbing;
        } else if (phase_ == Phase::Descending) {
            phase_ = Phase::Collecting;
            return;
        } else {
            phase_ = Phase::Done;
            return;
        }
    }
    RunTo(chara, phase_ == Phase::Climbing ? bridge->GetExitWaypointPos() : bridge->GetEntranceWaypointPos());
}

void ScriptedCommander::RunTo(PlayerCharacter& chara, const engine::Vector3& target) {
    // Made once and reused, since RunTo is called on every step of a run.
    if (!onArrived_) onArrived_ = [this] { Arrive(); };
    chara.RunToTarget(target, 1.0f, arrivalThreshold, onArrived_);
}

// An explicit target wins; otherwise the first bridge in the floor's list that still exists.
// Returns null with neither, which makes Collect stop the racer and Climb go back to collecting.
Bridge* ScriptedCommander::ChosenBridge(const PlayerCharacter& chara) const {
    if (Bridge* bridge = targetBridge.Get()) return bridge;
    const LevelFloor* floor = chara.levelFloor.Get();
    if (!floor) return nullptr;
    for (const engine::Ref<Bridge>& bridge : floor->bridges) {
        if (bridge) return bridge.Get();
    }
    return nullptr;
}

Brick* ScriptedCommander::NearestPickableBrick(const PlayerCharacter& chara) const {
    Brick* best = nullptr;
    float bestDist = std::numeric_limits<float>::max();
    auto consider = [&](Brick* brick) {
        if (!brick || !brick->IsPickable(chara.factionId)) return;
        const float dist = chara.GetFlatDistToTarget(brick->transform()->position());
        // The strict comparison keeps the first of two equally near bricks, so one at a spawn
        // point beats a loose one.
        if (dist < bestDist) {
            bestDist = dist;
            best = brick;
        }
    };
    if (const LevelFloor* floor = chara.levelFloor.Get()) {
        for (const engine::Ref<BrickSpawnPoint>& point : floor->brickSpawnPoints) {
            if (point) consider(point->brick.Get());
        }
    }
    if (const Level* level = chara.level.Get()) {
        for (const engine::Ref<Brick>& brick : level->looseBricks) consider(brick.Get());
    }
    return best;
}

}  // namespace Stackfall
