#pragma once

// The racer. Sections:
//   [SECTION] Enumerations and constants
//   [SECTION] Fields, in their authored order
//   [SECTION] Steering, placement and scripted motion
//   [SECTION] Set-up and match hooks
//   [SECTION] Bricks and bridges
//   [SECTION] Knock-downs
//   [SECTION] Effects and power-ups
//   [SECTION] Death, respawn, finish and results
//   [SECTION] Per-step and per-frame work

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Cloneable.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"
#include "framework/ComponentBase.h"
#include "engine/core/Event.h"
#include "framework/character/CharaController.h"
#include "game/data/PowerUpType.h"
#include "game/level/DeathZone.h"
#include "game/racers/EffectState.h"
#include "game/racers/PowerUpState.h"

namespace Stackfall {

class Brick;
class Bridge;
class BridgeGate;
class Level;
class LevelFloor;
class PlayerAICommander;
class PlayerCommanderBase;
class PlayerInputCommander;
class PlayerSkin;
class PlayerTransporter;
class PlayerTransporterDriver;
class Trampoline;
class User;

// The one component behind every competitor, human or computer. It does not decide where to go: its
// commander calls the steering operations, and the racer turns them into a motor delta for its character
// controller once per physics step. It carries its bricks as a stack on its back, lays them on the bridge
// it walks up, and tells its commander what happened. Floors, bridges and the level call back into it.
// Racers that bump knock the weaker one down and scatter its stack; timed effects (the four power-ups and
// the slow-down) change its speed, reach and strength; a death zone takes it out of play until the level
// respawns it.
class PlayerCharacter : public engine::Cloneable<PlayerCharacter, OrvexGameUtils::ComponentBase>,
                        public DeathZone::IDeathZoneObject {
public:
    // [SECTION] Enumerations and constants
    enum class MovementType : int32_t { Directional = 0, Target = 1 };
    enum class CharaState : int32_t { Running = 0, KnockedDown = 1, Celebrating = 2, Jumping = 3, BeingTransported = 4 };
    enum class CharaAnimType : int32_t { Normal = 0, Falling = 1, Celebration = 2, Unknown = 3 };

    static constexpr float INPUT_DEADZONE = 0.01f;
    static constexpr int MAX_BRICKS = 100;
    static constexpr int FACTION_COUNT = 8;
    static constexpr int MAX_PICKABLE_BRICKS_QUERY = 64;
    static constexpr float BRICK_PUTTING_OFFSET = 0.1f;

    using Action = std::function<void()>;
    using EffectState = Stackfall::EffectState;
    using PowerUpState = Stackfall::PowerUpState;

    // [SECTION] Fields, in their authored order
    uint32_t pickableLayer = 0;
    std::string playerName;
    CharaState state = CharaState::Running;
    int factionId = 0;
    bool isDead = false;
    float deathTime = 0.0f;
    bool reachedTheFinish = false;
    int brickCapacity = 30;
    float airControl = 0.4f;
    float turningSpeed = 1000.0f;
    float runSpeed = 8.0f;
    float cheatSpeedMultiplier = 1.0f;
    float accelerationTime = 0.6f;
    float decelerationTime = 0.3f;
    float runAnimationNominalSpeed = 4.0f;
    float jumpPhaseMaxVel = 2.0f;
    float maxRunAnimSlowDown = 0.5f;
    float fallingFriction = 5.0f;
    float walkingFriction = 20.0f;
    engine::Color color = engine::Color::white();
    engine::Ref<Brick> levelBrickPrefab;
    engine::Ref<engine::Transform> brickOrigin;
    float zappingRadius = 0.3f;
    float bumpRadius = 0.3f;
    bool isLocalPlayer = false;
    engine::Ref<PlayerSkin> skin;
    engine::Ref<OrvexGameUtils::CharaController> charaController;
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::AudioSource> audioSource;
    engine::Ref<engine::Transform> magnetFxRoot;
    engine::Ref<engine::Transform> superPowerFxRoot;
    engine::Ref<engine::Transform> superSpeedFxRoot;
    engine::Ref<engine::Transform> lockFxRoot;
    engine::Ref<engine::Transform> slowDownFxRoot;
    engine::Ref<engine::Transform> respawnFxRoot;
    std::vector<engine::Ref<Brick>> bricksCollected;
    engine::Ref<engine::Collider> charaCollider;
    engine::Ref<engine::Transform> cameraTarget;
    float staticBrickOriginHeight = 0.0f;
    MovementType movementType = MovementType::Directional;
    float curSpeed = 0.0f;
    engine::Vector3 jumpTargetPos;
    engine::Vector3 jumpStartPos;
    float jumpStartRot = 0.0f;
    float jumpTargetRot = 0.0f;
    engine::Vector3 jumpPeakOffset;
    Action onJumpTargetReached;
    float jumpElapsed = 0.0f;
    float jumpDuration = 0.0f;
    engine::Vector3 controlTarget;
    float controlTargetThreshold = 0.2f;
    Action onTargetReached;
    float controlAngle = 0.0f;
    float controlPower = 0.0f;
    float controlAnimSpeed = 0.0f;
    bool knockedDownFlag = false;
    bool knockedDownAnimationWaiting = false;
    engine::Ref<PlayerCharacter> knockDownAggressor;
    engine::Ref<Bridge> bridge;
    int bridgeStep = -2;
    int bridgeStepInFront = -2;
    int bridgeStepPrev = -2;
    int bridgeStepInFrontPrev = -2;
    engine::Ref<PlayerCommanderBase> commander;
    engine::Ref<Level> level;
    engine::Ref<LevelFloor> levelFloor;
    engine::Ref<LevelFloor> respawnLevelFloor;
    int brickCountWhenDied = 0;
    std::array<PowerUpState, 4> powerUpStates;
    // The four power-ups by name; each is its entry of powerUpStates.
    PowerUpState& superPowerState() { return powerUpStates[int(PowerUpType::Power)]; }
    PowerUpState& superSpeedState() { return powerUpStates[int(PowerUpType::Speed)]; }
    PowerUpState& magnetState() { return powerUpStates[int(PowerUpType::Magnet)]; }
    PowerUpState& bridgeLockState() { return powerUpStates[int(PowerUpType::Lock)]; }
    const PowerUpState& superPowerState() const { return powerUpStates[int(PowerUpType::Power)]; }
    const PowerUpState& superSpeedState() const { return powerUpStates[int(PowerUpType::Speed)]; }
    const PowerUpState& magnetState() const { return powerUpStates[int(PowerUpType::Magnet)]; }
    const PowerUpState& bridgeLockState() const { return powerUpStates[int(PowerUpType::Lock)]; }
    EffectState slowdownState;
    engine::Event<> onPowerUpsChanged;
    int bricksPutDownCount = 0;
    int knockedRivalsCount = 0;
    int knocksReceivedCount = 0;
    int bricksStolenCount = 0;
    int bricksPickedUpCount = 0;
    int bricksAtTheEndCount = 0;
    int bridgesCompletedCount = 0;
    int gatesOpenedCount = 0;
    // The human's profile; none for computer racers. Not a scene object: the application root owns it.
    User* user = nullptr;
    float bumpVel = 7.0f;
    float bumpAngle = -45.0f;
    int hashGrounded = 0;
    int hashKnockedDown = 0;
    int hashAnimSpeed = 0;
    int hashVerticalVel = 0;
    int hashJumpPhase = 0;
    int hashCarrying = 0;
    int hashStartRunning = 0;
    int hashLevelCompleteWin = 0;
    int hashLevelCompleteLoss = 0;
    int hashGameplayStart = 0;
    int hashJumping = 0;
    int hashSliding = 0;
    engine::Ref<PlayerTransporterDriver> transportDriver;
    engine::Ref<PlayerTransporter> transporter;
    int hashFalling = 0;
    int hashNormal = 0;
    int hashCelebration = 0;
    engine::Ref<engine::Transform> debugTarget;
    float debugTargetAngle = 0.0f;
    int bridgeTriggerCount = 0;
    engine::Ref<engine::AudioSource> footstepAudioSource;
    float footstepVolScale = 0.2f;

    PlayerCharacter();
    // A copy listens to no profile until one is assigned to it.
    PlayerCharacter(const PlayerCharacter& other) = default;
    ~PlayerCharacter() override;

    // Derived values.
    float finalRunSpeed() const;
    float worldAngle() const;
    float charaRadius() const;
    bool isOnBridge() const;

    // [SECTION] Steering, placement and scripted motion
    void MoveInDirection(float worldAngle, float speed);
    void RunToTarget(const engine::Vector3& worldPos, float speed, float thresh, Action onTargetReached);
    void StopMoving();
    void SetControlPower(float pow);
    void CalcAnimSpeed();
    void ApplyWorldAngle(float angle);
    float WorldAngleToPoint(const engine::Vector3& point) const;
    float GetFlatDistToPlayer(const PlayerCharacter* otherPlayer) const;
    float GetFlatDistToTarget(const engine::Vector3& pos) const;
    engine::Vector3 GetWorldPos() const;

    void TeleportTo(const engine::Vector3& pos, float rot, float groundCheckDist);
    void TeleportTo(const engine::Transform* tr, float groundCheckDist);
    void MoveObjectTo(const engine::Vector3& targetPos);
    void SetParent(engine::Transform* parentTr);
    void Jump(const engine::Vector3& target, float angle, float duration, Action onJumpTargetReached,
              float distToHeightMultipler, float heightOffset, float minAir, float maxAir, bool activateTrail);
    void JumpWithSpeed(const engine::Vector3& pos, float angle, float speed, Action onJumpTargetReached,
                       float distToHeightMultipler, float heightOffset, float minAir, float maxAir,
                       bool activateTrail);
    void EndJump();
    void EnterFreeRun();
    void Celebrate(bool victory);
    bool UseTrampoline(Trampoline* tramp);
    bool StartTransport(PlayerTransporter* newTransporter);
    // Lets go of the driver and tells the commander; the state is left to the caller.
    void EndTransport();
    // Every change of state leaves a running ride first.
    void OnPreStateChange();

    // [SECTION] Set-up and match hooks
    void AssignCommander(PlayerCommanderBase* newCommander);
    // The human's stick, or the computer's steering: the commander on the racer's object (added when there
    // is none), enabled and linked.
    PlayerInputCommander* MakeLocalPlayer();
    PlayerAICommander* MakeAIControllerPlayer();
    void AssignToLevel(Level* newLevel);
    void SetFactionId(int newFactionId);
    void ApplyColor(const engine::Color& c);
    engine::Transform* GetCameraTarget() const;
    void EnterLevelFloor(LevelFloor* floor);
    void OnLevelReset();
    void OnStartGameplay();
    void OnLevelEnd(bool victory);
    void PlaySoundEffect(const std::shared_ptr<const engine::AudioClip>& clip, bool looping, float pitch);
    void OnGroundChange(engine::Transform* newTr, engine::Transform* oldTr) {}
    void AttachSkin(PlayerSkin* newSkin);
    CharaAnimType GetCurAnimationType() const;
    float GetJumpPhase() const;

    // [SECTION] Bricks and bridges
    int bricksTotalCount() const { return static_cast<int>(bricksCollected.size()); }
    bool canPickupBricks() const { return bricksTotalCount() < brickCapacity; }
    float finalZappingRadius() const;
    void PickUpNearbyBricks();
    bool PickupBrick(Brick* b, bool skipAnim);
    void AddFreeBricks(int count);
    void SetBrickNumber(int count);
    void RemoveAllBricks();
    void ExplodeBricks(int count, bool asNeutral);
    engine::Vector3 GetLocalBrickPos(int slot) const;
    void GetWorldBrickPos(int slot, engine::Vector3& pos, engine::Quaternion& rot) const;
    void OnBrickNumberChanged();
    bool UseBrickOnBridge(Bridge* onBridge, int step);
    void EnterBridge(Bridge* newBridge);
    void ExitBridge(Bridge* oldBridge);
    void EnterBridgeTrigger(Bridge* triggerBridge);
    void ExitBridgeTrigger(Bridge* triggerBridge);
    engine::Vector3 GetBrickPuttingPos() const;
    void PreUpdateBridge(Bridge* onBridge);
    bool movedOnBridge() const {
        return bridgeStep != bridgeStepPrev || bridgeStepInFront != bridgeStepInFrontPrev;
    }
    void UpdateBridge(Bridge* onBridge, bool checkSteps);
    bool InteractWithStep(Bridge* onBridge, int stepId, bool reversed);
    bool IsBridgeStepOccupied(int step) const;
    void OnBridgeCompleted(Bridge* completed) { ++bridgesCompletedCount; }
    void OnGateOpened(BridgeGate* gate) { ++gatesOpenedCount; }
    static int CompareByBridgeStep(const PlayerCharacter* a, const PlayerCharacter* b);
    // Height of one brick in the stack: the brick template's, or 0.1 without one.
    float BrickHeight() const;
    // Where the stack stands: brickOrigin, or the racer's own node.
    engine::Transform* StackBase() const;

    // [SECTION] Knock-downs
    static int CompareStrength(const PlayerCharacter* a, const PlayerCharacter* b);
    bool IsStrongerThan(const PlayerCharacter* otherGuy) const;
    bool CanAttackNow(const PlayerCharacter* otherGuy) const;
    static bool CheckCylinderIntersection(const engine::Vector3& posA, const engine::Vector3& posB, float radA,
                                          float radB, float heightA, float heightB);
    static void CheckKnockDownForPair(PlayerCharacter* a, PlayerCharacter* b);
    void KnockDown(PlayerCharacter* aggressor);
    void KnockDownEx(float throwYaw, float bumpPow, PlayerCharacter* aggressor);
    void OnKnockedSomebodyDown(PlayerCharacter* victim);
    // Height of the racer's cylinder for knock-downs: the controller's, or 1.8 without one.
    float bumpHeight() const;

    // [SECTION] Effects and power-ups
    PowerUpState& GetPowerUpState(PowerUpType type);
    bool CanPickupPowerUp(PowerUpType type) const;
    bool PickupPowerUpItem(PowerUpType type);
    void FixedUpdatePowerUps();
    void EndEffectStates();
    void ResetPickedUpPowerUps();
    void AssignUser(User* newUser);
    void SyncPowerUpsToUser();
    bool superPowerOn() const { return superPowerState().active; }
    bool superSpeedOn() const { return superSpeedState().active; }
    bool magnetOn() const { return magnetState().active; }
    bool bridgeLockOn() const { return bridgeLockState().active; }
    bool slowdownOn() const { return slowdownState.active; }
    void OnPowerPowerUpStart();
    void OnPowerPowerUpUpdate() {}
    void OnPowerPowerUpEnd();
    void OnSpeedPowerUpStart();
    void OnSpeedPowerUpUpdate() {}
    void OnSpeedPowerUpEnd();
    void OnMagnetPowerUpStart();
    void OnMagnetPowerUpUpdate() {}
    void OnMagnetPowerUpEnd();
    void OnLockPowerUpStart();
    void OnLockPowerUpUpdate() {}
    void OnLockPowerUpEnd();
    void OnSlowDownStart();
    void OnSlowDownUpdate() {}
    void OnSlowDownEnd();

    // [SECTION] Death, respawn, finish and results
    void OnEnteredDeathZone(DeathZone* zone) override;
    // killMethod: the kill screen's flag (1 drowning, 2 fall, 4 ring-out, 8 burned).
    void OnDeath(int killMethod);
    void OnRespawn(const engine::Vector3& pos);
    void StartRespawnFX();
    void StopRespawnFX();
    void OnFinishReached();
    static int CompareByResults(const PlayerCharacter* a, const PlayerCharacter* b);
    void ResetMatchStats();

    // [SECTION] Per-step and per-frame work
    void UpdateState();
    void UpdateMovement();
    void UpdateJump();
    void UpdateAnimation();
    void UpdateFootsteps();
    void InitAnimation();

    void FixedUpdate() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;

protected:
    void OnInitComponent() override;
    void OnEnableComponent() override;
    void OnDestroyComponent() override;

private:
    // The profile subscription of one racer: a copy of the racer does not inherit it.
    struct UserListener {
        engine::EventToken token;
        UserListener() = default;
        UserListener(const UserListener&) {}
        UserListener& operator=(const UserListener&) = delete;
    };
    UserListener userListener;

    void BuildEffectStates();
    void BindEffectStates();
    void StopListeningToUser();
    // The buffer every racer's pick-up query fills, made on first use.
    static std::array<engine::Ref<engine::Collider>, MAX_PICKABLE_BRICKS_QUERY>& pickableBricksArray();

    void OnGetUpFromTheGround();
    // Puts every carried brick under the stack base, so none stays behind on a skin taken off.
    void MoveStackOnto(engine::Transform* base);
    static float AnimSpeedFor(float power, float slowDown);
};

}  // namespace Stackfall
