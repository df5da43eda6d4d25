/*
 * Raises onLaunch when the racer entering the trigger accepts the launch itself.
 */
#include "game/level/Trampoline.h"

#include "game/racers/PlayerCharacter.h"

namespace Stackfall {

void Trampoline::OnPlayerTriggerEntry(PlayerCharacter* player) {
    if (player && player->UseTrampoline(this)) onLaunch.Raise();
}

}  // namespace Stackfall
