#include "game/racers/PlayerCharacter.h"

namespace Stackfall {

PlayerCharacter::PlayerCharacter() { bricksCollected.reserve(MAX_BRICKS); }


float PlayerCharacter::worldAngle() const { return {}; }
float PlayerCharacter::charaRadius() const { return {}; }
void PlayerCharacter::MoveInDirection(float worldAngle, float speed) { }
void PlayerCharacter::RunToTarget(const engine::Vector3& worldPos, float speed, float thresh, Action onTargetReached) { }
void PlayerCharacter::StopMoving() { }
void PlayerCharacter::SetControlPower(float pow) { }
void PlayerCharacter::CalcAnimSpeed() { }
void PlayerCharacter::ApplyWorldAngle(float angle) { }
float PlayerCharacter::WorldAngleToPoint(const engine::Vector3& point) const { return {}; }
float PlayerCharacter::GetFlatDistToPlayer(const PlayerCharacter* otherPlayer) const { return {}; }
float PlayerCharacter::GetFlatDistToTarget(const engine::Vector3& pos) const { return {}; }
engine::Vector3 PlayerCharacter::GetWorldPos() const { return {}; }
void PlayerCharacter::TeleportTo(const engine::Vector3& pos, float rot, float groundCheckDist) { }
void PlayerCharacter::TeleportTo(const engine::Transform* tr, float groundCheckDist) { }
void PlayerCharacter::MoveObjectTo(const engine::Vector3& targetPos) { }
void PlayerCharacter::SetParent(engine::Transform* parentTr) { }
void PlayerCharacter::Jump(const engine::Vector3& target, float angle, float duration, Action onJumpTargetReached, float distToHeightMultipler, float heightOffset, float minAir, float maxAir, bool activateTrail) { }
void PlayerCharacter::JumpWithSpeed(const engine::Vector3& pos, float angle, float speed, Action onJumpTargetReached, float distToHeightMultipler, float heightOffset, float minAir, float maxAir, bool activateTrail) { }
void PlayerCharacter::EndJump() { }
void PlayerCharacter::EnterFreeRun() { }
void PlayerCharacter::Celebrate(bool victory) { }
void PlayerCharacter::AssignCommander(PlayerCommanderBase* newCommander) { }
void PlayerCharacter::AssignToLevel(Level* newLevel) { }
void PlayerCharacter::SetFactionId(int newFactionId) { }
void PlayerCharacter::ApplyColor(const engine::Color& c) { }
engine::Transform* PlayerCharacter::GetCameraTarget() const { return {}; }
void PlayerCharacter::EnterLevelFloor(LevelFloor* floor) { }
void PlayerCharacter::OnLevelReset() { }
void PlayerCharacter::OnStartGameplay() { }
void PlayerCharacter::OnLevelEnd(bool victory) { }
void PlayerCharacter::PlaySoundEffect(const std::shared_ptr<const engine::AudioClip>& clip, bool looping, float pitch) { }
void PlayerCharacter::AttachSkin(PlayerSkin* newSkin) { }
PlayerCharacter::CharaAnimType PlayerCharacter::GetCurAnimationType() const { return {}; }
float PlayerCharacter::GetJumpPhase() const { return {}; }
void PlayerCharacter::PickUpNearbyBricks() { }
bool PlayerCharacter::PickupBrick(Brick* b, bool skipAnim) { return {}; }
void PlayerCharacter::AddFreeBricks(int count) { }
void PlayerCharacter::SetBrickNumber(int count) { }
void PlayerCharacter::RemoveAllBricks() { }
void PlayerCharacter::ExplodeBricks(int count, bool asNeutral) { }
engine::Vector3 PlayerCharacter::GetLocalBrickPos(int slot) const { return {}; }
void PlayerCharacter::GetWorldBrickPos(int slot, engine::Vector3& pos, engine::Quaternion& rot) const { }
void PlayerCharacter::OnBrickNumberChanged() { }
bool PlayerCharacter::UseBrickOnBridge(Bridge* onBridge, int step) { return {}; }
void PlayerCharacter::EnterBridge(Bridge* newBridge) { }
void PlayerCharacter::ExitBridge(Bridge* oldBridge) { }
void PlayerCharacter::EnterBridgeTrigger(Bridge* triggerBridge) { }
void PlayerCharacter::ExitBridgeTrigger(Bridge* triggerBridge) { }
engine::Vector3 PlayerCharacter::GetBrickPuttingPos() const { return {}; }
void PlayerCharacter::PreUpdateBridge(Bridge* onBridge) { }
void PlayerCharacter::UpdateBridge(Bridge* onBridge, bool checkSteps) { }
bool PlayerCharacter::InteractWithStep(Bridge* onBridge, int stepId, bool reversed) { return {}; }
bool PlayerCharacter::IsBridgeStepOccupied(int step) const { return {}; }
int PlayerCharacter::CompareByBridgeStep(const PlayerCharacter* a, const PlayerCharacter* b) { return {}; }
float PlayerCharacter::BrickHeight() const { return {}; }
engine::Transform* PlayerCharacter::StackBase() const { return {}; }
void PlayerCharacter::UpdateState() { }
void PlayerCharacter::UpdateMovement() { }
void PlayerCharacter::UpdateJump() { }
void PlayerCharacter::UpdateAnimation() { }
void PlayerCharacter::UpdateFootsteps() { }
void PlayerCharacter::InitAnimation() { }
void PlayerCharacter::FixedUpdate() { }
void PlayerCharacter::Update() { }
void PlayerCharacter::OnTriggerEnter(engine::Collider* other) { }
void PlayerCharacter::OnTriggerExit(engine::Collider* other) { }
bool PlayerCharacter::isOnBridge() const { return false; }
void PlayerCharacter::OnInitComponent() { ComponentBase::OnInitComponent(); }
void PlayerCharacter::OnEnableComponent() { ComponentBase::OnEnableComponent(); }
std::array<engine::Ref<engine::Collider>, PlayerCharacter::MAX_PICKABLE_BRICKS_QUERY>& PlayerCharacter::pickableBricksArray() { static std::array<engine::Ref<engine::Collider>, MAX_PICKABLE_BRICKS_QUERY> buffer; return buffer; }
void PlayerCharacter::OnGetUpFromTheGround() {}
float PlayerCharacter::AnimSpeedFor(float, float) { return 0; }

}  // namespace Stackfall
