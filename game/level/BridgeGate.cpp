#include "game/level/BridgeGate.h"

#include "game/level/LevelFloor.h"
#include "game/racers/PlayerCharacter.h"
#include "game/racers/PlayerCommanderBase.h"

namespace Stackfall {

void BridgeGate::OnInitComponent() {}
void BridgeGate::Close() { isOpen_ = false; }
void BridgeGate::Open(PlayerCharacter*) {}
void BridgeGate::SetColor(const engine::Color&) {}
void BridgeGate::ShowBlockingElems(bool) {}

}  // namespace Stackfall
