/*
 * Polls the pause key in Update and hears focus changes in OnApplicationPause; both lead to
 * RequestPause, which asks CanPause first.
 */
#include "game/app/PauseShortcuts.h"

#include "engine/input/Input.h"
#include "game/app/GameplayMode.h"
#include "game/level/Level.h"

namespace Stackfall {

bool PauseShortcuts::CanPause() const {
    const GameplayMode* mode = gameplay.Get();
    if (!mode || !mode->IsRunning() || mode->IsSubStateRunning()) return false;
    const Level* level = mode->level();
    return level && level->matchInProgress && !level->matchPaused;
}

void PauseShortcuts::Update() {
    if (engine::Input::pauseKeyDown()) RequestPause();
}

void PauseShortcuts::OnApplicationPause(bool paused) {
    if (paused) RequestPause();
}

void PauseShortcuts::RequestPause() {
    if (!CanPause()) return;
    ++requestCount_;
    // The Ref needs no null test here, because CanPause has just returned false for a missing
    // mode.
    gameplay->ShowPauseMenu();
}

}  // namespace Stackfall
