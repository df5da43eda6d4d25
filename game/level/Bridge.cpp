#include "game/level/Bridge.h"

#include "game/level/AIWayPoint.h"
#include "game/level/Brick.h"
#include "game/level/BridgeGate.h"
#include "game/level/Level.h"
#include "game/level/LevelFloor.h"
#include "game/racers/PlayerCharacter.h"

namespace Stackfall {

void Bridge::FactionBlockState::MoveIntoPlace() {}
Bridge::Bridge() = default;
Bridge::Bridge(const Bridge& other) : engine::Cloneable<Bridge, OrvexGameUtils::ComponentBase>(other) {}
Bridge::~Bridge() = default;
void Bridge::OnInitComponent() {}
void Bridge::OnLevelInit(Level* newLevel) { level = newLevel; }
void Bridge::OnPlayersReady() {}
void Bridge::OnLevelReset() {}
void Bridge::BridgeUpdate() {}
void Bridge::OnPlayerTriggerEntry(PlayerCharacter*) {}
void Bridge::OnPlayerTriggerExit(PlayerCharacter*) {}
void Bridge::OnPlayerEntry(PlayerCharacter*) {}
void Bridge::OnPlayerExit(PlayerCharacter*) {}
Bridge::BuildResult Bridge::CanPutDownBrick(PlayerCharacter*, int) { return BuildResult::None; }
void Bridge::PutDownBrick(PlayerCharacter*, Brick*, int) {}
BridgeStep* Bridge::GetStep(int) { return nullptr; }
void Bridge::SetLockMask(int) {}
void Bridge::RefreshStepsFactionMask() {}
void Bridge::UpdateFactionBlocks() {}
bool Bridge::IsActivelyLockedForFaction(int) const { return false; }
void Bridge::RecalculateStepData() {}
void Bridge::ReadjustDifficulty(int, int) {}
void Bridge::GetLocalStepTransform(int, engine::Vector3&, engine::Quaternion&, engine::Vector3&, bool) {}
void Bridge::GetLocalBlockTransform(int, engine::Vector3&, engine::Quaternion&) {}
void Bridge::ApplyStepPosition(BridgeStep*, int) {}
engine::Vector3 Bridge::GetStepWorldPos(int) { return {}; }
float Bridge::GetStepWorldAngle(int) { return 0.0f; }
float Bridge::WorldPosToStepFraction(const engine::Vector3&) const { return 0.0f; }
int Bridge::WorldPosToStep(const engine::Vector3&) const { return -1; }
std::shared_ptr<const engine::AudioClip> Bridge::GetStepAudioClip(int, float& pitch) const {
    pitch = 1.0f;
    return nullptr;
}
int Bridge::GetStepCount(int, bool, int) { return 0; }
int Bridge::GetStepCountForMask(int, bool) { return 0; }
int Bridge::GetFactionLastStep(int, int) { return 0; }
int Bridge::GetEffectiveBrickRequirementForFaction(int) { return 0; }
engine::Vector3 Bridge::GetEntranceWaypointPos() const { return {}; }
engine::Vector3 Bridge::GetExitWaypointPos() const { return {}; }
engine::Vector3 Bridge::GetStepSize() const { return {0.8f, 0.5f, 0.4f}; }
void Bridge::CreateTriggerVolumes() {}
void Bridge::CreateFactionBlocks() {}
void Bridge::DestroyFactionBlocks() {}

}  // namespace Stackfall
