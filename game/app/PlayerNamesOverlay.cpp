/*
 * Fills a pool with one name tag per racer when a match is set up, then updates the tags from
 * LateUpdate.
 */
#include "game/app/PlayerNamesOverlay.h"

#include "engine/core/GameObject.h"
#include "game/app/GameplayMode.h"
#include "game/level/Level.h"
#include "game/racers/PlayerCharacter.h"

namespace Stackfall::UI {

void PlayerNamesOverlay::InitGameplayMode(GameplayMode* gameplayMode) {
    // Cleared before any early return, so a missing mode or level leaves no tags from the last
    // match.
    playerNames.Clear();
    playerNames.SetPrefab(prefab.Get());
    playerNames.SetParent(transform());
    gameplay = gameplayMode;
    Level* level = gameplayMode ? gameplayMode->level() : nullptr;
    if (!level || !playerNames.CanCreate()) return;
    for (const engine::Ref<PlayerCharacter>& racer : level->players) {
        // Empty slots get no tag, so a tag's index may differ from its racer's index in the level.
        if (!racer) continue;
        if (PlayerNameOverlay* tag = playerNames.Add()) tag->Init(racer.Get());
    }
}

void PlayerNamesOverlay::UpdateOverlays() {
    // By index: the pool's list holds ids, and a tag the scene destroyed reads as null.
    for (int i = 0; i < playerNames.Count(); ++i) {
        if (PlayerNameOverlay* tag = playerNames[i]) tag->UpdateOverlay();
    }
}

}  // namespace Stackfall::UI
