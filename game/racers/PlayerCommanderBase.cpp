/*
 * Stores the racer on linking and clears it on unlinking; a copy does not take over the source's
 * racer.
 */
#include "game/racers/PlayerCommanderBase.h"

#include "game/racers/PlayerCharacter.h"

namespace Stackfall {

PlayerCommanderBase::PlayerCommanderBase(const PlayerCommanderBase& other) : ComponentBase(other) {}

void PlayerCommanderBase::OnLinkToChara(PlayerCharacter* chara) { player = chara; }

void PlayerCommanderBase::OnUnlinkChara() { player = nullptr; }

}  // namespace Stackfall
