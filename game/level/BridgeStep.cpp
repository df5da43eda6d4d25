#include "game/level/BridgeStep.h"

#include "game/level/Bridge.h"
#include "game/level/Level.h"

namespace Stackfall {

void BridgeStep::OnInitComponent() {}
void BridgeStep::InitStep(Bridge* b, int newStepId) {
    bridge = b;
    stepId = newStepId;
}
void BridgeStep::Activate(int newFactionId, const engine::Color&) { factionId_ = newFactionId; }
void BridgeStep::TakeOver(int newFactionId, const engine::Color&) { factionId_ = newFactionId; }
void BridgeStep::SyncLockState(bool, bool) {}
void BridgeStep::InitLockMask(int) {}
void BridgeStep::SyncLockMask(int, bool) {}

}  // namespace Stackfall
