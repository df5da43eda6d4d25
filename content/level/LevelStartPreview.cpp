#include "content/level/LevelStartPreview.h"

#include <algorithm>

#include "game/level/Level.h"
#include "game/level/LevelFloor.h"

namespace Stackfall {

void LevelStartPreview::OnInitComponent() {
    Level* level = GetComponent<Level>();
    if (!level) return;
    level->InitComponent();
    // A host running the match has set the level up already: the preview would deal the floor again.
    if (level->gameplayMode) return;
    LevelFloor* floor = level->startingFloor.Get();
    if (!floor) return;
    floor->InitComponent();
    const int count = std::clamp(racerCount, 0, Level::FACTION_COUNT);
    floor->AssignFactionIds(count);
    floor->SpawnInitialBricksForMask((1 << count) - 1);
}

}  // namespace Stackfall
