/*
 * Counts a racer's entry as a finish only while that racer's level has a match running.
 */
#include "game/level/FinishZone.h"

#include "game/level/Level.h"
#include "game/racers/PlayerCharacter.h"

namespace Stackfall {

void FinishZone::OnFinishAreaEntered(PlayerCharacter* player) {
    Level* level = player->level.Get();
    if (level && level->matchInProgress) player->OnFinishReached();
}

}  // namespace Stackfall
