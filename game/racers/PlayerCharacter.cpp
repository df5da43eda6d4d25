/*
 * Runs one racer as a state machine: running, knocked down, jumping, being transported or
 * celebrating. In a fixed step the commander writes the steering fields, UpdateState turns them
 * into motion for the current state, the effects tick, the character controller moves the body and
 * the animator reads the outcome. The carried bricks form a stack whose top is the back of
 * bricksCollected, and its size also decides who knocks whom down. Bridges, floors, rides and
 * knock-downs report to the commander, which may steer again from inside such a call, so fields
 * are mostly settled before it is told.
 */
#include "game/racers/PlayerCharacter.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Physics.h"
#include "framework/math/CollisionUtils.h"
#include "framework/math/MathUtils.h"
#include "framework/tweening/SoundUtils.h"
#include "game/data/GameConstants.h"
#include "game/data/User.h"
#include "game/level/Brick.h"
#include "game/level/Bridge.h"
#include "game/level/IPlayerTrigger.h"
#include "game/level/Level.h"
#include "game/level/LevelFloor.h"
#include "game/level/PlayerTransporter.h"
#include "game/level/PlayerTransporterDriver.h"
#include "game/level/Trampoline.h"
#include "game/racers/PlayerAICommander.h"
#include "game/racers/PlayerCommanderBase.h"
#include "game/racers/PlayerInputCommander.h"
#include "game/racers/PlayerSkin.h"

namespace Stackfall {

using engine::Mathf;
using engine::Vector3;
using OrvexGameUtils::CharaController;

namespace {

float FlatDistance(const Vector3& a, const Vector3& b) {
    const float dx = b.x - a.x;
    const float dz = b.z - a.z;
    return Mathf::Sqrt(dx * dx + dz * dz);
}

// Yaw of a horizontal direction: 0 facing +z, 90 facing +x.
float YawOf(Vector3 d) {
    d.y = 0.0f;
    d = d.normalized();
    // Acos yields 0 to 180, so the sign comes from x: the direction (-1, 0, 0) has z 0, hence 90,
    // and becomes -90. The clamp keeps a rounding error just above 1 from producing NaN.
    const float angle = Mathf::Acos(Mathf::Clamp(d.z, -1.0f, 1.0f)) * OrvexGameUtils::MathUtils::RAD_TO_DEG;
    return d.x < 0.0f ? -angle : angle;
}

}  // namespace

PlayerCharacter::PlayerCharacter() {
    bricksCollected.reserve(MAX_BRICKS);
    BuildEffectStates();
}

// The profile event is static and outlives this object, so the subscription has to be given back
// here as well.
PlayerCharacter::~PlayerCharacter() { StopListeningToUser(); }

// Gives each effect its duration and its start, update and end hooks. The assignments replace
// whole state objects, which is why the owner pointers are bound last.
void PlayerCharacter::BuildEffectStates() {
    using GC = GameConstants;
    using PC = PlayerCharacter;
    superPowerState() = PowerUpState(PowerUpType::Power, GC::superPowerDuration, &PC::OnPowerPowerUpStart,
                                     &PC::OnPowerPowerUpUpdate, &PC::OnPowerPowerUpEnd);
    superSpeedState() = PowerUpState(PowerUpType::Speed, GC::speedUpDuration, &PC::OnSpeedPowerUpStart,
                                     &PC::OnSpeedPowerUpUpdate, &PC::OnSpeedPowerUpEnd);
    magnetState() = PowerUpState(PowerUpType::Magnet, GC::magnetDuration, &PC::OnMagnetPowerUpStart,
                                 &PC::OnMagnetPowerUpUpdate, &PC::OnMagnetPowerUpEnd);
    bridgeLockState() = PowerUpState(PowerUpType::Lock, GC::bridgeLockDuration, &PC::OnLockPowerUpStart,
                                     &PC::OnLockPowerUpUpdate, &PC::OnLockPowerUpEnd);
    slowdownState = EffectState(GC::slowdownDuration, &PC::OnSlowDownStart, &PC::OnSlowDownUpdate,
                                &PC::OnSlowDownEnd);
    BindEffectStates();
}

void PlayerCharacter::BindEffectStates() {
    for (PowerUpState& powerUp : powerUpStates) powerUp.player = this;
    slowdownState.player = this;
}

// [SECTION] Derived values

float PlayerCharacter::finalRunSpeed() const {
    // The factors multiply, so a speed-up and a slowdown running together partly cancel instead of
    // one replacing the other.
    const float speedUp = superSpeedOn() ? GameConstants::speedUpMultiplier : 1.0f;
    const float slowDown = slowdownOn() ? GameConstants::slowdownMultiplier : 1.0f;
    return runSpeed * cheatSpeedMultiplier * speedUp * slowDown;
}

float PlayerCharacter::finalZappingRadius() const {
    return zappingRadius * (magnetOn() ? GameConstants::magnetRadiusMultiplier : 1.0f);
}

float PlayerCharacter::worldAngle() const {
    const CharaController* cc = charaController.Get();
    return cc ? cc->worldAngle() : 0.0f;
}

float PlayerCharacter::charaRadius() const {
    const CharaController* cc = charaController.Get();
    return cc ? cc->radius() : 0.4f;
}

bool PlayerCharacter::isOnBridge() const { return static_cast<bool>(bridge); }

// [SECTION] Steering, placement and scripted motion

float PlayerCharacter::AnimSpeedFor(float power, float slowDown) {
    // Zero power means standing still, while the smallest positive power already starts near
    // slowDown. With slowDown 0.5 and power 0.1 the result is 0.55. UpdateMovement uses this value
    // as its speed factor too, so it shapes the real speed and not just the animation.
    if (power <= 0.0f) return 0.0f;
    return Mathf::Lerp(slowDown, 1.0f, power);
}

void PlayerCharacter::MoveInDirection(float angle, float speed) {
    // Bad input is dropped whole and the previous steering stays in force, since a NaN here would
    // spread into the position.
    if (!std::isfinite(angle) || !std::isfinite(speed)) return;
    movementType = MovementType::Directional;
    controlAngle = angle;
    controlPower = speed;
    CalcAnimSpeed();
}

// Steers towards a point until UpdateMovement finds the racer within thresh of it. The callback is
// kept after arrival and runs again on the next step if the racer is still there with the same
// target, so it should set a new target or stop the racer. An empty callback makes the racer stop
// by itself.
void PlayerCharacter::RunToTarget(const Vector3& worldPos, float speed, float thresh, Action targetReached) {
    if (!worldPos.isFinite() || !std::isfinite(speed) || !std::isfinite(thresh)) return;
    movementType = MovementType::Target;
    controlTarget = worldPos;
    controlTargetThreshold = std::max(0.0f, thresh);
    controlPower = speed;
    CalcAnimSpeed();
    onTargetReached = std::move(targetReached);
}

// Returns to directional steering at the present heading with no power. curSpeed is left alone, so
// a running racer brakes over decelerationTime instead of halting at once.
void PlayerCharacter::StopMoving() {
    movementType = MovementType::Directional;
    controlPower = 0.0f;
    controlAnimSpeed = 0.0f;
    controlAngle = worldAngle();
}

void PlayerCharacter::SetControlPower(float pow) {
    if (!std::isfinite(pow)) return;
    controlPower = Mathf::Clamp01(pow);
}

void PlayerCharacter::CalcAnimSpeed() { controlAnimSpeed = AnimSpeedFor(controlPower, maxRunAnimSlowDown); }

void PlayerCharacter::ApplyWorldAngle(float angle) {
    if (!std::isfinite(angle)) return;
    if (CharaController* cc = charaController.Get()) cc->SetWorldAngle(angle);
}

float PlayerCharacter::WorldAngleToPoint(const Vector3& point) const {
    Vector3 d = point - GetWorldPos();
    d.y = 0.0f;
    // A point straight above, below or on the racer has no direction in plan view, so the present
    // heading is returned instead of normalising a zero vector.
    if (d.sqrMagnitude() <= 0.0000001f) return worldAngle();
    return YawOf(d);
}

float PlayerCharacter::GetFlatDistToPlayer(const PlayerCharacter* otherPlayer) const {
    return otherPlayer ? FlatDistance(GetWorldPos(), otherPlayer->GetWorldPos()) : 0.0f;
}

float PlayerCharacter::GetFlatDistToTarget(const Vector3& pos) const { return FlatDistance(GetWorldPos(), pos); }

Vector3 PlayerCharacter::GetWorldPos() const { return transform()->position(); }

// Places the racer at rest, facing rot. A groundCheckDist of 0 skips the snap to the ground and
// leaves the height exactly as given.
void PlayerCharacter::TeleportTo(const Vector3& pos, float rot, float groundCheckDist) {
    if (!pos.isFinite() || !std::isfinite(rot)) return;
    if (CharaController* cc = charaController.Get()) {
        cc->SetConstUp(true);
        cc->TeleportTo(pos);
        cc->SetWorldAngle(rot);
        cc->SkipRotTransition();
    } else {
        transform()->SetPosition(pos);
    }
    // The old speed and steering are dropped, or the racer would run on from the new place.
    curSpeed = 0.0f;
    StopMoving();
    if (groundCheckDist > 0.0f) {
        if (CharaController* cc = charaController.Get()) (void)cc->StickToTheGroundNow(groundCheckDist, 0.0f);
    }
}

void PlayerCharacter::TeleportTo(const engine::Transform* tr, float groundCheckDist) {
    if (!tr) return;
    // Just the yaw of the transform is used; its pitch and roll do not reach the racer.
    TeleportTo(tr->position(), tr->eulerAngles().y, groundCheckDist);
}

void PlayerCharacter::MoveObjectTo(const Vector3& targetPos) {
    if (!targetPos.isFinite()) return;
    if (CharaController* cc = charaController.Get()) {
        cc->SetMotorTarget(targetPos);
    } else {
        transform()->SetPosition(targetPos);
    }
}

// A null parent means the level's own transform, or none when the racer has no level. This is how
// a racer is let go from something that carried it.
void PlayerCharacter::SetParent(engine::Transform* parentTr) {
    engine::Transform* target = parentTr;
    if (!target) {
        if (Level* lvl = level.Get()) target = lvl->transform();
    }
    if (CharaController* cc = charaController.Get()) {
        cc->SetParent(target);
    } else if (transform()->parent() != target) {
        transform()->SetParent(target, true);
    }
}

// Starts a scripted flight that UpdateJump carries out. The start pose is read after
// OnPreStateChange, so a racer leaving a ride jumps from where the ride let it go. A duration of 0
// or less is allowed: the first update then finishes the jump before dividing by it.
void PlayerCharacter::Jump(const Vector3& target, float angle, float duration, Action jumpTargetReached,
                           float distToHeightMultipler, float heightOffset, float minAir, float maxAir,
                           bool activateTrail) {
    if (!target.isFinite() || !std::isfinite(angle) || std::isnan(duration)) return;
    jumpDuration = duration;
    jumpElapsed = 0.0f;
    OnPreStateChange();
    state = CharaState::Jumping;
    jumpTargetRot = angle;
    jumpTargetPos = target;
    jumpStartRot = worldAngle();
    jumpStartPos = GetWorldPos();
    onJumpTargetReached = std::move(jumpTargetReached);
    // The longer the jump, the higher the arc. A distance of 10 with multiplier 0.5 and no offset
    // rises 5, and limits of 0.1 and 100 leave that unchanged.
    const float rise = heightOffset + (target - jumpStartPos).magnitude() * distToHeightMultipler;
    // Bounds given reversed would make the clamp meaningless: the larger one wins.
    const float peak = Mathf::Clamp(rise, minAir, std::max(minAir, maxAir));
    jumpPeakOffset = Vector3(0.0f, std::isfinite(peak) ? peak : 0.0f, 0.0f);
    if (engine::Animator* anim = animator.Get()) anim->SetTrigger(hashJumping);
    // UpdateJump dictates the position from here on, so fly mode is switched on and leftover
    // velocity is cleared to keep them from disturbing the arc.
    if (CharaController* cc = charaController.Get()) {
        cc->SetConstUp(true);
        cc->SetKinematicMode(false, true);
        cc->SetFlyMode(true);
        cc->ZeroVelocity(true, true, true);
    }
    if (activateTrail && skin && skin->jumpTrailParticleSystem) skin->jumpTrailParticleSystem->Play();
}

void PlayerCharacter::JumpWithSpeed(const Vector3& pos, float angle, float speed, Action jumpTargetReached,
                                    float distToHeightMultipler, float heightOffset, float minAir, float maxAir,
                                    bool activateTrail) {
    // Speeds below 2 count as 2, which also keeps a zero or negative speed out of the division: 12
    // units at speed 1 take 6 seconds, not 12.
    const float duration = (pos - GetWorldPos()).magnitude() / std::max(2.0f, speed);
    Jump(pos, angle, duration, std::move(jumpTargetReached), distToHeightMultipler, heightOffset, minAir, maxAir,
         activateTrail);
}

// With a callback, the callback decides what comes next. If it leaves the racer jumping, the next
// UpdateJump ends the jump again, now without a callback, and free running follows.
void PlayerCharacter::EndJump() {
    if (skin && skin->jumpTrailParticleSystem) skin->jumpTrailParticleSystem->Stop();
    if (onJumpTargetReached) {
        // Taken out first: the callback may start the next jump.
        Action callback = std::move(onJumpTargetReached);
        onJumpTargetReached = nullptr;
        callback();
    } else {
        EnterFreeRun();
    }
}

void PlayerCharacter::UpdateJump() {
    jumpElapsed += engine::Time::deltaTime();
    // The last step uses the stored target rather than the curve, so the landing spot and heading
    // are exact whatever the step length.
    if (jumpElapsed >= jumpDuration) {
        MoveObjectTo(jumpTargetPos);
        ApplyWorldAngle(jumpTargetRot);
        EndJump();
        return;
    }
    const float n = jumpElapsed / jumpDuration;
    ApplyWorldAngle(Mathf::LerpAngle(jumpStartRot, jumpTargetRot, n));
    const Vector3 along = jumpStartPos + (jumpTargetPos - jumpStartPos) * Mathf::Clamp01(n);
    // The sine adds nothing at either end and the full peak halfway. With a peak of 5, a quarter
    // of the way adds about 3.5 and the middle adds 5.
    MoveObjectTo(along + jumpPeakOffset * Mathf::Sin(n * Mathf::PI));
    if (engine::Animator* anim = animator.Get()) anim->SetFloat(hashJumpPhase, n);
}

// The way back to normal control after a jump, a ride or a knock-down. It undoes what those set on
// the controller: fly mode, kinematic mode and the drag.
void PlayerCharacter::EnterFreeRun() {
    const CharaState previous = state;
    OnPreStateChange();
    state = CharaState::Running;
    // Speed built up while flying or lying down means nothing on foot, so it is cleared; a racer
    // that was already running keeps its pace.
    if (previous != CharaState::Running) curSpeed = 0.0f;
    if (CharaController* cc = charaController.Get()) {
        cc->SetConstUp(true);
        cc->SetKinematicMode(false, true);
        cc->SetFlyMode(false);
        cc->defaultDrag = walkingFriction;
    }
    if (engine::Animator* anim = animator.Get()) {
        anim->SetBool(hashCarrying, bricksTotalCount() > 0);
        anim->SetTrigger(hashStartRunning);
    }
}

// A final pose: UpdateState does nothing while celebrating, so the racer stays in it until another
// call changes the state.
void PlayerCharacter::Celebrate(bool victory) {
    OnPreStateChange();
    state = CharaState::Celebrating;
    if (CharaController* cc = charaController.Get()) {
        cc->SetConstUp(true);
        cc->SetKinematicMode(true, true);
    }
    if (engine::Animator* anim = animator.Get()) {
        anim->SetBool(hashCarrying, false);
        anim->SetTrigger(victory ? hashLevelCompleteWin : hashLevelCompleteLoss);
    }
}

// Accepts just a running racer, so a jump under way is not restarted. The arc is half as high as
// the jump is long, and without a callback the landing leads into free running.
bool PlayerCharacter::UseTrampoline(Trampoline* tramp) {
    if (state != CharaState::Running || !tramp || !tramp->targetPoint) return false;
    const engine::Transform* target = tramp->targetPoint->transform();
    JumpWithSpeed(target->position(), target->eulerAngles().y, tramp->jumpSpeed, nullptr, 0.5f, 0.0f, 0.1f, 100.0f,
                  false);
    if (tramp->jumpSound) PlaySoundEffect(tramp->jumpSound, false, 1.0f);
    return true;
}

// The new transporter is asked first, so a refusal leaves the present state and ride untouched and
// the commander unaware.
bool PlayerCharacter::StartTransport(PlayerTransporter* newTransporter) {
    if (!newTransporter) return false;
    PlayerTransporterDriver* driver = newTransporter->StartPlayerTransport(this);
    if (!driver) return false;
    // Must come before the two assignments, because EndTransport clears both fields and would wipe
    // the new ride.
    EndTransport();
    transporter = newTransporter;
    transportDriver = driver;
    state = CharaState::BeingTransported;
    if (PlayerCommanderBase* cmd = commander.Get()) cmd->OnStartTransport(newTransporter);
    return true;
}

void PlayerCharacter::EndTransport() {
    // Forgotten before the driver lets go, so whatever the release calls back into cannot end the ride again.
    PlayerTransporterDriver* driver = transportDriver.Get();
    transportDriver = nullptr;
    transporter = nullptr;
    if (!driver) return;
    driver->EndTransport();
    if (PlayerCommanderBase* cmd = commander.Get()) cmd->OnEndTransport();
}

// Called before a jump, free running, a celebration or a knock-down sets the state, so a ride is
// released before another state takes over. Code that adds a state change has to call it too.
void PlayerCharacter::OnPreStateChange() { EndTransport(); }

// [SECTION] Set-up and match hooks

void PlayerCharacter::OnInitComponent() {
    ComponentBase::OnInitComponent();
    // The states of a copy must call into the copy.
    BindEffectStates();
    // A copy made from a template starts with an empty list of no capacity: the stack must not grow it.
    bricksCollected.reserve(std::max(MAX_BRICKS, brickCapacity));
    charaController = GetComponent<CharaController>();
    charaCollider = GetComponent<engine::Collider>();
    InitAnimation();
    knockedDownFlag = knockedDownAnimationWaiting = false;
    bridge = nullptr;
    reachedTheFinish = false;
    if (playerName.empty()) playerName = gameObject()->name();
    if (CharaController* cc = charaController.Get()) {
        cc->InitComponent();
        // The subscription holds a Ref instead of a bare pointer, so an event arriving after the
        // racer is gone finds nothing to call.
        engine::Ref<PlayerCharacter> self(this);
        cc->onGroundChange.Subscribe([self](engine::Transform* newTr, engine::Transform* oldTr) {
            if (PlayerCharacter* chara = self.Get()) chara->OnGroundChange(newTr, oldTr);
        });
    }
    if (!audioSource) audioSource = GetComponentInChildren<engine::AudioSource>(true);
    brickOrigin = transform();
    // The field is cleared first because AttachSkin returns at once for the skin it already holds.
    if (PlayerSkin* found = GetComponentInChildren<PlayerSkin>(true)) {
        // A reference copied from a template names the skin but has not attached it yet.
        skin = nullptr;
        AttachSkin(found);
    }
    // A commander assigned before initialisation wins over one found on the object.
    if (!commander) {
        if (PlayerCommanderBase* own = GetComponent<PlayerCommanderBase>()) AssignCommander(own);
    }
    if (!cameraTarget) cameraTarget = engine::GameObject::Create("camera-target", transform())->transform();
    for (const engine::Ref<engine::Transform>* fx :
         {&slowDownFxRoot, &superPowerFxRoot, &superSpeedFxRoot, &magnetFxRoot, &lockFxRoot}) {
        // The effects start hidden; their start hooks show them.
        if (engine::Transform* root = fx->Get()) root->gameObject()->SetActive(false);
    }
}

void PlayerCharacter::OnEnableComponent() {
    ComponentBase::OnEnableComponent();
    OnBrickNumberChanged();
}

void PlayerCharacter::OnDestroyComponent() {
    // The profile outlives its racers: a destroyed one must not hear its next change.
    StopListeningToUser();
    ComponentBase::OnDestroyComponent();
}

// Names are hashed once so that per-step animator calls use integers. The falling, normal and
// celebration hashes are compared with state tags, the others name animator parameters, and the
// texts have to match the animator's own.
void PlayerCharacter::InitAnimation() {
    using engine::Animator;
    hashGrounded = Animator::StringToHash("grounded");
    hashKnockedDown = Animator::StringToHash("knocked-down");
    hashAnimSpeed = Animator::StringToHash("speed");
    hashVerticalVel = Animator::StringToHash("vert-vel");
    hashJumpPhase = Animator::StringToHash("jump-phase");
    hashCarrying = Animator::StringToHash("carrying");
    hashStartRunning = Animator::StringToHash("start-running");
    hashLevelCompleteWin = Animator::StringToHash("level-complete-win");
    hashLevelCompleteLoss = Animator::StringToHash("level-complete-loss");
    hashGameplayStart = Animator::StringToHash("gameplay-start");
    hashJumping = Animator::StringToHash("jumping");
    hashSliding = Animator::StringToHash("sliding");
    hashFalling = Animator::StringToHash("falling");
    hashNormal = Animator::StringToHash("normal");
    hashCelebration = Animator::StringToHash("celebration");
}

// Lets the old commander go before the new one is linked, so two never steer the racer at once.
// The field is set before OnLinkToChara, which can therefore already reach the racer with its new
// commander. One that cannot be used leaves the racer without a commander.
void PlayerCharacter::AssignCommander(PlayerCommanderBase* newCommander) {
    if (newCommander == commander.Get() && commander) return;
    if (PlayerCommanderBase* current = commander.Get(); current && current->CanBeUsed()) current->OnUnlinkChara();
    if (newCommander && newCommander->CanBeUsed()) {
        commander = newCommander;
        newCommander->OnLinkToChara(this);
    } else {
        commander = nullptr;
    }
}

namespace {

// The racer's own commander of that kind, or a new one; enabled and linked.
template <class T>
T* TakeCommander(PlayerCharacter& chara) {
    T* own = chara.GetComponent<T>();
    if (!own) own = chara.gameObject()->AddComponent<T>();
    own->SetEnabled(true);
    chara.AssignCommander(own);
    return own;
}

}  // namespace

PlayerInputCommander* PlayerCharacter::MakeLocalPlayer() {
    // Set before the commander is linked, so the link call already sees the right kind of racer.
    isLocalPlayer = true;
    return TakeCommander<PlayerInputCommander>(*this);
}

PlayerAICommander* PlayerCharacter::MakeAIControllerPlayer() {
    isLocalPlayer = false;
    return TakeCommander<PlayerAICommander>(*this);
}

// Leaves the old level before joining the new one; null just leaves. The colour is looked up from
// factionId here, so the faction should be set beforehand: SetFactionId does not recolour the
// racer.
void PlayerCharacter::AssignToLevel(Level* newLevel) {
    if (Level* old = level.Get(); old && old != newLevel) old->RemovePlayer(this);
    level = newLevel;
    if (!newLevel) return;
    newLevel->AddPlayer(this);
    if (newLevel->brickPrefab) levelBrickPrefab = newLevel->brickPrefab;
    ApplyColor(newLevel->GetFactionColor(factionId));
}

void PlayerCharacter::SetFactionId(int newFactionId) {
    factionId = std::clamp(newFactionId, 0, FACTION_COUNT - 1);
}

void PlayerCharacter::ApplyColor(const engine::Color& c) {
    // Kept even when no skin can show it, because AttachSkin applies the stored colour to the next
    // skin.
    color = c;
    if (PlayerSkin* worn = skin.Get(); worn && worn->colorTweener) worn->SetColor(c);
}

engine::Transform* PlayerCharacter::GetCameraTarget() const {
    engine::Transform* target = cameraTarget.Get();
    return target ? target : transform();
}

// Moves the racer between floors, the old floor hearing first. Null means on no floor, and then
// the commander is not told.
void PlayerCharacter::EnterLevelFloor(LevelFloor* floor) {
    if (floor == levelFloor.Get()) return;
    if (LevelFloor* old = levelFloor.Get()) old->OnPlayerLeave(this);
    levelFloor = floor;
    if (!floor) return;
    // Not cleared on leaving a floor, so a racer that dies between floors still has the last floor
    // that allows respawning.
    if (floor->CanRespawnHere()) respawnLevelFloor = floor;
    floor->OnPlayerEnter(this);
    if (PlayerCommanderBase* cmd = commander.Get()) cmd->OnLevelFloorEneterd(floor);
}

void PlayerCharacter::OnLevelReset() {
    StopMoving();
    EndEffectStates();
    EnterFreeRun();
    if (!gameObject()->activeSelf()) gameObject()->SetActive(true);
    reachedTheFinish = false;
    isDead = false;
    if (engine::Animator* anim = animator.Get()) anim->SetTrigger(hashGameplayStart);
    if (CharaController* cc = charaController.Get()) {
        cc->SetFlyMode(false);
        cc->SetKinematicMode(false, false);
    }
    RemoveAllBricks();
    ResetMatchStats();
    EnterBridge(nullptr);
    EnterLevelFloor(nullptr);
    // The commander is told after the bricks, bridge and floor have been cleared, so whatever it
    // plans starts from an empty racer.
    if (PlayerCommanderBase* cmd = commander.Get()) cmd->OnLevelReset();
    ResetPickedUpPowerUps();
}

void PlayerCharacter::OnStartGameplay() {
    if (PlayerCommanderBase* cmd = commander.Get()) cmd->OnStartGameplay();
}

void PlayerCharacter::OnLevelEnd(bool victory) {
    // Recorded before the stack bursts on the next line. A dead racer keeps the 0 that OnDeath
    // wrote.
    if (!isDead) bricksAtTheEndCount = bricksTotalCount();
    ExplodeBricks(bricksTotalCount(), false);
    if (!isDead && !gameObject()->activeSelf()) gameObject()->SetActive(true);
    EndEffectStates();
    StopMoving();
    if (PlayerCommanderBase* cmd = commander.Get()) cmd->OnLevelEnd(victory);
}

void PlayerCharacter::PlaySoundEffect(const std::shared_ptr<const engine::AudioClip>& clip, bool looping,
                                      float pitch) {
    engine::AudioSource* source = audioSource.Get();
    if (!clip || !source) return;
    // The racer has one source for these sounds, so a new one cuts off the last; a missing clip
    // leaves the current sound playing.
    source->Stop();
    source->clip = clip;
    source->loop = looping;
    source->pitch = pitch;
    source->Play();
}

// Hides the old skin, puts the new one under the racer and takes over its animator and stack base.
// Both are read after the skin's InitComponent, so anything that sets up is already there. The
// stack moves last, once the new base is known.
void PlayerCharacter::AttachSkin(PlayerSkin* newSkin) {
    if (!newSkin || newSkin == skin.Get()) return;
    if (PlayerSkin* old = skin.Get()) old->gameObject()->SetActive(false);
    animator = nullptr;
    brickOrigin = nullptr;
    skin = newSkin;
    engine::Transform* skinTr = newSkin->transform();
    skinTr->SetParent(transform(), false);
    skinTr->SetLocalPosition(Vector3::zero());
    // Skin copies come inactive from their templates; the one worn is shown.
    if (!newSkin->gameObject()->activeSelf()) newSkin->gameObject()->SetActive(true);
    newSkin->InitComponent();
    newSkin->OnAttachToPlayer(this);
    animator = newSkin->animator;
    brickOrigin = newSkin->brickOrigin;
    // A model without a sensible nominal speed would stop or race the run cycle: the racer keeps its own.
    if (newSkin->runAnimationNominalSpeed > 0.0f) runAnimationNominalSpeed = newSkin->runAnimationNominalSpeed;
    ApplyColor(color);
    if (!brickOrigin) brickOrigin = transform();
    MoveStackOnto(StackBase());
}

void PlayerCharacter::MoveStackOnto(engine::Transform* base) {
    for (const engine::Ref<Brick>& carried : bricksCollected) {
        Brick* b = carried.Get();
        if (!b || b->transform()->parent() == base) continue;
        // A riding brick keeps its place on the stack; one still flying in keeps its place in the world and
        // lands on the new base by itself.
        b->transform()->SetParent(base, b->isAnimating);
    }
}

// Reads the tag of the state on layer 0. A knocked-down racer gets up on seeing first Falling and
// then Normal, so the animator's states must carry those tags.
PlayerCharacter::CharaAnimType PlayerCharacter::GetCurAnimationType() const {
    const engine::Animator* anim = animator.Get();
    if (!anim || !anim->runtimeAnimatorController() || anim->layerCount() == 0) return CharaAnimType::Unknown;
    const int tag = anim->GetCurrentAnimatorStateInfo(0).tagHash;
    if (tag == hashNormal) return CharaAnimType::Normal;
    if (tag == hashFalling) return CharaAnimType::Falling;
    if (tag == hashCelebration) return CharaAnimType::Celebration;
    return CharaAnimType::Unknown;
}

float PlayerCharacter::GetJumpPhase() const {
    const CharaController* cc = charaController.Get();
    if (!cc || jumpPhaseMaxVel == 0.0f) return 0.0f;
    // Maps vertical speed to 0 to 1: rising at jumpPhaseMaxVel gives 0, the top of the jump 0.5,
    // falling at that speed 1.
    return Mathf::Clamp01(0.5f - (cc->effectiveVel().y / jumpPhaseMaxVel) * 0.5f);
}

// [SECTION] Bricks and bridges

std::array<engine::Ref<engine::Collider>, PlayerCharacter::MAX_PICKABLE_BRICKS_QUERY>&
PlayerCharacter::pickableBricksArray() {
    // One buffer shared by the racers, so the query allocates nothing. Its contents hold good
    // until the next query overwrites them.
    static std::array<engine::Ref<engine::Collider>, MAX_PICKABLE_BRICKS_QUERY> buffer;
    return buffer;
}

// Sweeps up loose bricks around a running racer during a match. The buffer's size caps the hits of
// one step, and entries from count onwards are left over from earlier queries and must not be
// read.
void PlayerCharacter::PickUpNearbyBricks() {
    const Level* lvl = level.Get();
    if (state != CharaState::Running || !lvl || !lvl->matchInProgress) return;
    auto& hits = pickableBricksArray();
    const int count = engine::Physics::OverlapSphereNonAlloc(GetWorldPos(), finalZappingRadius(), hits,
                                                             pickableLayer, engine::QueryTriggerInteraction::Collide);
    for (int i = 0; i < count; ++i) {
        const engine::Collider* hit = hits[i].Get();
        if (!hit) continue;
        Brick* b = hit->GetComponentInParent<Brick>();
        if (b && b->IsPickable(factionId)) (void)PickupBrick(b, false);
    }
}

// Adds a brick to the top of the stack and returns false, changing nothing, when it is null or the
// stack is full.
bool PlayerCharacter::PickupBrick(Brick* b, bool skipAnim) {
    if (!b || bricksTotalCount() >= brickCapacity) return false;
    ++bricksPickedUpCount;
    // The theft test and the sound are taken before PickUp receives the brick, so they describe it
    // as it lay on the ground.
    if (b->isNeutral() && b->factionId() != factionId) ++bricksStolenCount;
    const Brick::AudioClipPtr sound = b->GetPickupSound();
    // PickUp runs before the brick joins the list, so the list's size at that moment equals the
    // zero-based slot the brick will take.
    b->PickUp(this, skipAnim);
    bricksCollected.emplace_back(b);
    OnBrickNumberChanged();
    if (!skipAnim && isLocalPlayer && audioSource && sound) {
        // In float: over ints the fraction stays 0 until the stack is full.
        const float fill = brickCapacity > 0 ? float(bricksTotalCount()) / float(brickCapacity) : 0.0f;
        // The pitch climbs with the stack: 5 of 10 bricks and a top scale of 1.4 give 1.2.
        PlaySoundEffect(sound, false, Mathf::Lerp(1.0f, b->soundMaxPitchScale, fill));
    }
    if (PlayerCommanderBase* cmd = commander.Get()) cmd->OnBrickPickedUp(b);
    return true;
}

// Stops early at a full stack. The bricks pass through PickupBrick, so the counters and the
// commander register them like found ones.
void PlayerCharacter::AddFreeBricks(int count) {
    Level* lvl = level.Get();
    if (!lvl) return;
    for (int i = 0; i < count && canPickupBricks(); ++i) {
        // Without a brick template the level makes none, and there is no point asking again.
        if (!PickupBrick(lvl->CreateBrick(), true)) return;
    }
}

void PlayerCharacter::SetBrickNumber(int count) {
    // With a capacity of 30, a request for 50 gives 30 and one for -5 gives 0. The inner max keeps
    // a negative capacity from reversing the clamp's bounds.
    const int target = std::clamp(count, 0, std::max(0, brickCapacity));
    const int carried = bricksTotalCount();
    if (target == carried) return;
    if (target > carried) {
        AddFreeBricks(target - carried);
        return;
    }
    while (bricksTotalCount() > target) {
        Brick* top = bricksCollected.back().Get();
        // The brick leaves the list before it is destroyed, so nothing called from DestroyBrick
        // can find it still on the stack.
        bricksCollected.pop_back();
        if (top) top->DestroyBrick();
    }
    OnBrickNumberChanged();
}

void PlayerCharacter::RemoveAllBricks() {
    while (!bricksCollected.empty()) {
        Brick* top = bricksCollected.back().Get();
        bricksCollected.pop_back();
        if (top) top->DestroyBrick();
    }
    OnBrickNumberChanged();
}

// Throws bricks off from the top down. A count above the stack size just empties it.
void PlayerCharacter::ExplodeBricks(int count, bool asNeutral) {
    for (int i = 0; i < count && !bricksCollected.empty(); ++i) {
        Brick* top = bricksCollected.back().Get();
        bricksCollected.pop_back();
        if (top) top->ExplodeLoose(asNeutral);
    }
    OnBrickNumberChanged();
}

float PlayerCharacter::BrickHeight() const {
    const Brick* prefab = levelBrickPrefab.Get();
    return prefab ? prefab->height : 0.1f;
}

engine::Transform* PlayerCharacter::StackBase() const {
    engine::Transform* base = brickOrigin.Get();
    return base ? base : transform();
}

Vector3 PlayerCharacter::GetLocalBrickPos(int slot) const { return Vector3(0.0f, BrickHeight() * slot, 0.0f); }

void PlayerCharacter::GetWorldBrickPos(int slot, Vector3& pos, engine::Quaternion& rot) const {
    const engine::Transform* base = StackBase();
    rot = base->rotation();
    pos = base->TransformPoint(GetLocalBrickPos(slot));
}

// Raises the camera's target to the middle of the stack so that the view climbs with it. The
// division is in whole numbers: 7 bricks of height 0.1 lift the target by 3 bricks, 0.3 above the
// stack's base. Whatever changes the stack has to call this afterwards.
void PlayerCharacter::OnBrickNumberChanged() {
    engine::Transform* target = cameraTarget.Get();
    if (!target) return;
    const Vector3 root = transform()->position();
    const engine::Transform* origin = brickOrigin.Get();
    const float originHeight = origin ? origin->position().y - root.y : 0.0f;
    target->SetPosition(root + Vector3(0.0f, originHeight + BrickHeight() * float(bricksTotalCount() / 2), 0.0f));
}

// Spends the top brick on a step. False means there was nothing to spend; a stack entry whose
// brick has vanished is still used up and counts as put down.
bool PlayerCharacter::UseBrickOnBridge(Bridge* onBridge, int step) {
    if (bricksCollected.empty() || !onBridge) return false;
    Brick* top = bricksCollected.back().Get();
    bricksCollected.pop_back();
    float pitch = 1.0f;
    const auto clip = onBridge->GetStepAudioClip(step, pitch);
    if (engine::AudioSource* source = audioSource.Get(); clip && source) {
        source->SetVolume(isLocalPlayer ? 1.0f : 0.5f);
        PlaySoundEffect(clip, false, pitch);
    }
    if (top) top->PutOnBridge(onBridge, step);
    OnBrickNumberChanged();
    if (PlayerCommanderBase* cmd = commander.Get()) cmd->OnBrickPutDown(onBridge, step);
    ++bricksPutDownCount;
    return true;
}

// Makes newBridge the racer's bridge, leaving a different one first; null means off any bridge.
// Calling it again for the same bridge would reset the trigger count, which is why
// EnterBridgeTrigger checks for that.
void PlayerCharacter::EnterBridge(Bridge* newBridge) {
    if (Bridge* current = bridge.Get(); current && current != newBridge) ExitBridge(current);
    bridge = newBridge;
    if (newBridge) {
        bridgeTriggerCount = 1;
        newBridge->OnPlayerEntry(this);
    } else {
        bridgeTriggerCount = 0;
    }
    // So that the first bridge update always counts as movement.
    bridgeStep = bridgeStepPrev = bridgeStepInFront = bridgeStepInFrontPrev = -2;
    // Runs with null as well when the racer is taken off its bridge, so the commander must accept
    // that.
    if (PlayerCommanderBase* cmd = commander.Get()) cmd->OnBridgeEneterd(newBridge);
}

// Ignores a bridge the racer is not on, so a late report cannot remove it from its present one.
// The bridge hears while it is still set on the racer, the commander once it is cleared.
void PlayerCharacter::ExitBridge(Bridge* oldBridge) {
    if (!oldBridge || oldBridge != bridge.Get()) return;
    oldBridge->OnPlayerExit(this);
    bridge = nullptr;
    bridgeTriggerCount = 0;
    if (PlayerCommanderBase* cmd = commander.Get()) cmd->OnBridgeExited(oldBridge);
}

void PlayerCharacter::EnterBridgeTrigger(Bridge* triggerBridge) {
    if (!triggerBridge) return;
    if (triggerBridge != bridge.Get()) {
        EnterBridge(triggerBridge);
    } else {
        // A bridge may have several overlapping triggers. Entering two counts 1 then 2, leaving
        // the first drops it to 1 and the racer stays on; leaving the second reaches 0 and it
        // exits.
        ++bridgeTriggerCount;
    }
}

void PlayerCharacter::ExitBridgeTrigger(Bridge* triggerBridge) {
    if (!triggerBridge || triggerBridge != bridge.Get()) return;
    if (--bridgeTriggerCount <= 0) ExitBridge(triggerBridge);
}

Vector3 PlayerCharacter::GetBrickPuttingPos() const {
    const CharaController* cc = charaController.Get();
    const float d = cc ? cc->radius() + BRICK_PUTTING_OFFSET : 0.5f;
    return transform()->TransformPoint(Vector3(0.0f, 0.0f, d));
}

// Notes the step under the racer and the step where a brick would go. UpdateBridge works on these
// values, so this has to run before it.
void PlayerCharacter::PreUpdateBridge(Bridge* onBridge) {
    if (!onBridge || onBridge != bridge.Get()) return;
    bridgeStep = onBridge->WorldPosToStep(GetWorldPos());
    bridgeStepInFront = onBridge->WorldPosToStep(GetBrickPuttingPos());
}

void PlayerCharacter::UpdateBridge(Bridge* onBridge, bool checkSteps) {
    if (!onBridge || onBridge != bridge.Get()) return;
    if (checkSteps) {
        // Visits the steps from the racer's own to the one in front, in walking order. Steps 3 and
        // 5 are tried as 3, 4, 5 and, facing down, 5 and 3 as 5, 4, 3, so a fast racer leaves no
        // gap. A knock-down ends the walk.
        if (bridgeStepInFront < bridgeStep) {
            for (int s = bridgeStep; s >= bridgeStepInFront; --s) {
                if (!InteractWithStep(onBridge, s, true)) break;
            }
        } else {
            for (int s = bridgeStep; s <= bridgeStepInFront; ++s) {
                if (!InteractWithStep(onBridge, s, false)) break;
            }
        }
    }
    bridgeStepPrev = bridgeStep;
    bridgeStepInFrontPrev = bridgeStepInFront;
}

// Builds on the step, is thrown off it or passes over it; false tells UpdateBridge to stop. With a
// step yaw of 90, a racer going up is thrown towards 270 and one coming down towards 90. No
// aggressor is given, so no rival is credited.
bool PlayerCharacter::InteractWithStep(Bridge* onBridge, int stepId, bool reversed) {
    switch (onBridge->CanPutDownBrick(this, stepId)) {
        case Bridge::BuildResult::Build:
            (void)UseBrickOnBridge(onBridge, stepId);
            return true;
        case Bridge::BuildResult::Protected: {
            // Thrown back the way it came.
            const float stepYaw = onBridge->GetStepWorldAngle(stepId);
            KnockDownEx(reversed ? stepYaw : stepYaw + 180.0f, 1.0f, nullptr);
            return false;
        }
        case Bridge::BuildResult::None:
        default:
            return true;
    }
}

bool PlayerCharacter::IsBridgeStepOccupied(int step) const {
    // Both ends count, whichever way the racer faces.
    return step >= std::min(bridgeStep, bridgeStepInFront) && step <= std::max(bridgeStep, bridgeStepInFront);
}

// Sorts the racer furthest up the bridge first. Neither pointer may be null.
int PlayerCharacter::CompareByBridgeStep(const PlayerCharacter* a, const PlayerCharacter* b) {
    if (a->bridgeStep == b->bridgeStep) return 0;
    return a->bridgeStep > b->bridgeStep ? -1 : 1;
}

// [SECTION] Knock-downs

int PlayerCharacter::CompareStrength(const PlayerCharacter* a, const PlayerCharacter* b) {
    // Negative means a is stronger, positive b, and 0 that neither can knock the other down, as
    // for team mates or the dead. Super power outranks the stack: a powered racer with 3 bricks
    // beats an unpowered one with 10. If both have it, the bricks decide.
    if (!a || !b || a == b || a->factionId == b->factionId || a->isDead || b->isDead) return 0;
    if (a->superPowerOn() != b->superPowerOn()) return a->superPowerOn() ? -1 : 1;
    const int carriedA = a->bricksTotalCount();
    const int carriedB = b->bricksTotalCount();
    if (carriedA == carriedB) return 0;
    return carriedA > carriedB ? -1 : 1;
}

bool PlayerCharacter::IsStrongerThan(const PlayerCharacter* otherGuy) const {
    return CompareStrength(this, otherGuy) < 0;
}

bool PlayerCharacter::CanAttackNow(const PlayerCharacter* otherGuy) const {
    return IsStrongerThan(otherGuy) && otherGuy->state == CharaState::Running && !isOnBridge() &&
           !otherGuy->isOnBridge();
}

bool PlayerCharacter::CheckCylinderIntersection(const Vector3& posA, const Vector3& posB, float radA, float radB,
                                                float heightA, float heightB) {
    const float dx = posB.x - posA.x;
    const float dz = posB.z - posA.z;
    const float reach = radA + radB;
    // Squares are compared, which avoids a root: offsets of 0.6 and 0.6 give 0.72, within a reach
    // of 1. Touching counts as a hit here and in the height test, where each body spans from its
    // position up by its height.
    if (dx * dx + dz * dz > reach * reach) return false;
    return posA.y <= posB.y + heightB && posB.y <= posA.y + heightA;
}

float PlayerCharacter::bumpHeight() const {
    const CharaController* cc = charaController.Get();
    return cc ? cc->height() : 1.8f;
}

// Settles a bump between two racers. Both have to be running and off any bridge, so jumps, rides
// and racers already down are spared, and equal strength leaves both standing.
void PlayerCharacter::CheckKnockDownForPair(PlayerCharacter* a, PlayerCharacter* b) {
    if (!a || !b || a == b || a->factionId == b->factionId || a->isDead || b->isDead) return;
    if (a->isOnBridge() || b->isOnBridge()) return;
    if (a->state != CharaState::Running || b->state != CharaState::Running) return;
    if (!CheckCylinderIntersection(a->GetWorldPos(), b->GetWorldPos(), a->bumpRadius, b->bumpRadius,
                                   a->bumpHeight(), b->bumpHeight())) {
        return;
    }
    const int strength = CompareStrength(a, b);
    if (strength < 0) {
        b->KnockDown(a);
    } else if (strength > 0) {
        a->KnockDown(b);
    }
}

void PlayerCharacter::KnockDown(PlayerCharacter* aggressor) {
    // Without an aggressor the racer is thrown backwards; with one, along the line from the
    // aggressor to the racer.
    float yaw = charaController ? worldAngle() + 180.0f : 180.0f;
    if (aggressor) yaw = aggressor->WorldAngleToPoint(GetWorldPos());
    KnockDownEx(yaw, 1.0f, aggressor);
}

void PlayerCharacter::KnockDownEx(float throwYaw, float bumpPow, PlayerCharacter* aggressor) {
    if (!std::isfinite(throwYaw) || !std::isfinite(bumpPow)) return;
    if (engine::Animator* anim = animator.Get()) anim->SetTrigger(hashKnockedDown);
    // Remembered so that OnDeath can credit the aggressor if the racer dies before getting up.
    knockDownAggressor = aggressor;
    knockedDownFlag = knockedDownAnimationWaiting = true;
    OnPreStateChange();
    state = CharaState::KnockedDown;
    if (CharaController* cc = charaController.Get()) {
        // The racer faces against its flight, so it falls backwards: thrown towards 90, it looks
        // towards 270.
        cc->SetWorldAngle(throwYaw + 180.0f);
        const engine::Quaternion throwRot = engine::Quaternion::Euler(bumpAngle, throwYaw, 0.0f);
        cc->AddVelocity(throwRot * Vector3(0.0f, 0.0f, bumpVel * bumpPow));
        // This drag lasts until EnterFreeRun restores the walking one.
        cc->defaultDrag = fallingFriction;
    }
    ExplodeBricks(bricksTotalCount(), true);
    if (isLocalPlayer && skin) PlaySoundEffect(skin->soundSomebodyBumpedMe, false, 1.0f);
    ++knocksReceivedCount;
    // By now the state is KnockedDown and the stack is gone, so both commanders judge the racer as
    // it really is. The victim's hears first, then the aggressor's.
    if (PlayerCommanderBase* cmd = commander.Get()) cmd->OnKnockedDownBySomebody(aggressor);
    if (aggressor) aggressor->OnKnockedSomebodyDown(this);
}

void PlayerCharacter::OnKnockedSomebodyDown(PlayerCharacter* victim) {
    if (isLocalPlayer && victim) {
        // The winner's clip plays from the victim's source, which leaves the winner's own source
        // free.
        if (const PlayerSkin* worn = skin.Get()) victim->PlaySoundEffect(worn->soundBumpedSomebody, false, 1.0f);
    }
    if (PlayerCommanderBase* cmd = commander.Get()) cmd->OnKnockedSomebodyDown(victim);
    ++knockedRivalsCount;
}

// [SECTION] Effects and power-ups

namespace {

void SwitchFx(const engine::Ref<engine::Transform>& root, bool on) {
    if (engine::Transform* fx = root.Get()) fx->gameObject()->SetActive(on);
}

}  // namespace

PlayerCharacter::PowerUpState& PlayerCharacter::GetPowerUpState(PowerUpType type) {
    // An out-of-range type falls back to the nearest entry, so callers that must refuse such types
    // ask CanPickupPowerUp first, as PickupPowerUpItem does.
    return powerUpStates[std::clamp(int(type), 0, GameConstants::PowerUpTypeCount - 1)];
}

bool PlayerCharacter::CanPickupPowerUp(PowerUpType type) const {
    return int(type) >= 0 && int(type) < GameConstants::PowerUpTypeCount;
}

bool PlayerCharacter::PickupPowerUpItem(PowerUpType type) {
    if (!CanPickupPowerUp(type)) return false;
    ++GetPowerUpState(type).pickedUpQuantity;
    onPowerUpsChanged.Raise();
    return true;
}

void PlayerCharacter::FixedUpdatePowerUps() {
    for (PowerUpState& powerUp : powerUpStates) powerUp.FixedUpdate();
    slowdownState.FixedUpdate();
}

// Ends the running effects, while the picked-up quantities stay until ResetPickedUpPowerUps.
void PlayerCharacter::EndEffectStates() {
    for (PowerUpState& powerUp : powerUpStates) powerUp.End();
    slowdownState.End();
    StopRespawnFX();
}

void PlayerCharacter::ResetPickedUpPowerUps() {
    for (PowerUpState& powerUp : powerUpStates) powerUp.OnLevelReset(user);
}

// Switches the racer to another profile, or to none. The old subscription goes before the null
// check, so a racer without a profile does not keep listening, and the racer's own event is raised
// at once to refresh its listeners.
void PlayerCharacter::AssignUser(User* newUser) {
    user = newUser;
    StopListeningToUser();
    // Charges are counted against the profile now in use.
    for (PowerUpState& powerUp : powerUpStates) powerUp.user = newUser;
    if (!newUser) return;
    engine::Ref<PlayerCharacter> self(this);
    userListener.token = User::onPowerUpsChanged.Subscribe([self] {
        if (PlayerCharacter* chara = self.Get()) chara->SyncPowerUpsToUser();
    });
    SyncPowerUpsToUser();
    playerName = newUser->playerName;
}

// AssignUser, OnDestroyComponent and the destructor all call this, so Unsubscribe has to cope with
// a token already given back.
void PlayerCharacter::StopListeningToUser() { User::onPowerUpsChanged.Unsubscribe(userListener.token); }

void PlayerCharacter::SyncPowerUpsToUser() {
    if (user) onPowerUpsChanged.Raise();
}

void PlayerCharacter::OnPowerPowerUpStart() { SwitchFx(superPowerFxRoot, true); }
void PlayerCharacter::OnPowerPowerUpEnd() { SwitchFx(superPowerFxRoot, false); }
void PlayerCharacter::OnSpeedPowerUpStart() { SwitchFx(superSpeedFxRoot, true); }
void PlayerCharacter::OnSpeedPowerUpEnd() { SwitchFx(superSpeedFxRoot, false); }
void PlayerCharacter::OnMagnetPowerUpStart() { SwitchFx(magnetFxRoot, true); }
void PlayerCharacter::OnMagnetPowerUpEnd() { SwitchFx(magnetFxRoot, false); }
void PlayerCharacter::OnLockPowerUpStart() { SwitchFx(lockFxRoot, true); }
void PlayerCharacter::OnLockPowerUpEnd() { SwitchFx(lockFxRoot, false); }
void PlayerCharacter::OnSlowDownStart() { SwitchFx(slowDownFxRoot, true); }
void PlayerCharacter::OnSlowDownEnd() { SwitchFx(slowDownFxRoot, false); }

// [SECTION] Death, respawn, finish and results

void PlayerCharacter::OnEnteredDeathZone(DeathZone* zone) {
    // A dead racer is out of play: a second collider or a second zone in the same step changes nothing.
    if (!zone || isDead) return;
    // The sound and splash come before OnDeath, which deactivates the racer.
    const Vector3 pos = GetWorldPos();
    zone->PlaySound(pos, zone->playerSound);
    zone->ShowSplash(pos);
    OnDeath(static_cast<int>(zone->killMethod));
}

void PlayerCharacter::OnDeath(int killMethod) {
    // Two colliders or two zones in one step report the same death.
    if (isDead) return;
    // Set before the callbacks below, so a report of the same death from inside one of them
    // returns at the top.
    isDead = true;
    deathTime = engine::Time::time();
    // OnRespawn gives this many bricks back.
    brickCountWhenDied = bricksTotalCount();
    bricksAtTheEndCount = 0;
    const bool knockedDown = state == CharaState::KnockedDown;
    // A rival is credited just while the racer is still down; once it has got up, the death is its
    // own.
    PlayerCharacter* aggressor = knockedDown ? knockDownAggressor.Get() : nullptr;
    EndEffectStates();
    // The respawned racer must count as off any bridge, and must not resume a fatal jump or ride.
    EnterBridge(nullptr);
    if (!knockedDown) {
        onJumpTargetReached = nullptr;
        EnterFreeRun();
    }
    gameObject()->SetActive(false);
    StopMoving();
    if (LevelFloor* floor = levelFloor.Get()) {
        // The floor hears of the death before the racer is taken off it, while levelFloor still
        // names it.
        floor->OnPlayerDeath(this, aggressor, killMethod);
        EnterLevelFloor(nullptr);
    } else if (Level* lvl = level.Get()) {
        // Between floors, or respawned and dead again before a floor's volume has seen it: the level must
        // still hear of it, or a human's death would never pause the match for the respawn offer.
        lvl->OnPlayerDeath(this, aggressor, killMethod);
    }
}

void PlayerCharacter::OnRespawn(const Vector3& pos) {
    if (!isDead) return;
    isDead = false;
    StopMoving();
    // The old stack is destroyed and rebuilt with as many new bricks as it held at death, within
    // the capacity.
    RemoveAllBricks();
    AddFreeBricks(brickCountWhenDied);
    TeleportTo(pos, 0.0f, 0.0f);
    // Shown after the teleport, so the racer does not appear for a moment where it died.
    gameObject()->SetActive(true);
    StartRespawnFX();
}

void PlayerCharacter::StartRespawnFX() {
    engine::Transform* fx = respawnFxRoot.Get();
    if (!fx) return;
    // Off and on again restarts its effect.
    if (fx->gameObject()->activeSelf()) fx->gameObject()->SetActive(false);
    fx->gameObject()->SetActive(true);
}

void PlayerCharacter::StopRespawnFX() { SwitchFx(respawnFxRoot, false); }

// Ends the match for the racer that arrives while it is running; later arrivals are ignored. The
// flag is set before EndLevel, so a ranking made during that call already puts this racer first.
void PlayerCharacter::OnFinishReached() {
    Level* lvl = level.Get();
    if (!lvl || !lvl->matchInProgress) return;
    EndEffectStates();
    reachedTheFinish = true;
    lvl->EndLevel(this);
}

// Negative ranks a ahead of b. The first difference decides: finishing, being alive, dying later,
// then gates, bridges, bricks carried, put down and picked up. A racer alive with no bricks
// therefore beats a dead one with 20. Carried bricks are read live, so the answer can change once
// OnLevelEnd scatters the stacks.
int PlayerCharacter::CompareByResults(const PlayerCharacter* a, const PlayerCharacter* b) {
    const auto order = [](auto first, auto second) { return first == second ? 0 : (first ? -1 : 1); };
    const auto more = [](int x, int y) { return x == y ? 0 : (x > y ? -1 : 1); };
    if (int c = order(a->reachedTheFinish, b->reachedTheFinish)) return c;
    if (int c = order(!a->isDead, !b->isDead)) return c;
    if (a->isDead && b->isDead && a->deathTime != b->deathTime) return a->deathTime > b->deathTime ? -1 : 1;
    if (int c = more(a->gatesOpenedCount, b->gatesOpenedCount)) return c;
    if (int c = more(a->bridgesCompletedCount, b->bridgesCompletedCount)) return c;
    if (int c = more(a->bricksTotalCount(), b->bricksTotalCount())) return c;
    if (int c = more(a->bricksPutDownCount, b->bricksPutDownCount)) return c;
    return more(a->bricksPickedUpCount, b->bricksPickedUpCount);
}

void PlayerCharacter::ResetMatchStats() {
    for (int* count : {&bricksPutDownCount, &knockedRivalsCount, &knocksReceivedCount, &bricksStolenCount,
                       &bricksPickedUpCount, &bricksAtTheEndCount, &bridgesCompletedCount, &gatesOpenedCount}) {
        *count = 0;
    }
}

// [SECTION] Per-step and per-frame work

void PlayerCharacter::FixedUpdate() {
    // The order matters: the commander steers, the state turns that into a motor request, the
    // controller carries it out and the animator shows the result. Moving the controller ahead of
    // UpdateState would delay steering by a step.
    if (PlayerCommanderBase* cmd = commander.Get()) cmd->OnFixedUpdateControl();
    UpdateState();
    FixedUpdatePowerUps();
    if (CharaController* cc = charaController.Get()) cc->InternalFixedUpdate();
    UpdateAnimation();
}

void PlayerCharacter::Update() {
    if (PlayerCommanderBase* cmd = commander.Get()) cmd->OnUpdateControl();
    if (state == CharaState::BeingTransported) {
        if (PlayerTransporterDriver* driver = transportDriver.Get()) driver->OnUpdate();
    }
    UpdateFootsteps();
}

void PlayerCharacter::UpdateState() {
    switch (state) {
        case CharaState::Running:
            UpdateMovement();
            PickUpNearbyBricks();
            break;
        case CharaState::KnockedDown:
            // Getting up takes two stages. Right after the hit the animator may still show a
            // Normal state, which would end the knock-down at once, so Normal counts only after
            // Falling has been seen.
            if (knockedDownAnimationWaiting) {
                if (GetCurAnimationType() == CharaAnimType::Falling) knockedDownAnimationWaiting = false;
            } else if (GetCurAnimationType() == CharaAnimType::Normal) {
                OnGetUpFromTheGround();
            }
            break;
        case CharaState::Celebrating:
            break;
        case CharaState::Jumping:
            UpdateJump();
            break;
        case CharaState::BeingTransported:
            if (PlayerTransporterDriver* driver = transportDriver.Get()) driver->OnFixedUpdate();
            break;
    }
}

void PlayerCharacter::OnGetUpFromTheGround() {
    // Back to running before the commander hears, so that its new orders reach a racer able to
    // follow them.
    EnterFreeRun();
    if (PlayerCommanderBase* cmd = commander.Get()) cmd->OnGotUpFromKnockDown();
}

void PlayerCharacter::UpdateMovement() {
    CharaController* cc = charaController.Get();
    if (!cc) return;
    if (state != CharaState::Running) {
        curSpeed = 0.0f;
        return;
    }
    const float dt = engine::Time::deltaTime();
    const float current = worldAngle();
    float desired = current;
    float speedFactor = controlAnimSpeed;
    if (movementType == MovementType::Target) {
        // The whole path of the last step counts, in plan view, and starting inside the radius counts too.
        const OrvexGameUtils::CollisionData arrival = OrvexGameUtils::CollisionUtils::SphereSweep(
            cc->prevWorldPos(), cc->worldPos(), controlTargetThreshold, controlTarget, controlTarget, 0.001f, true,
            true);
        if (arrival.collision) {
            // The arrival step brakes even if the callback sets a new target, which takes effect
            // from the next step.
            speedFactor = 0.0f;
            if (onTargetReached) {
                // Copied before the call, because the callback may call RunToTarget and replace
                // the stored one while it is still running.
                Action callback = onTargetReached;
                callback();
            } else {
                StopMoving();
            }
        } else {
            desired = YawOf(controlTarget - GetWorldPos());
        }
    } else if (controlPower <= INPUT_DEADZONE) {
        desired = current;
    } else {
        desired = controlAngle;
    }
    // In the air, speed changes are scaled by airControl; turning is not.
    const float control = cc->IsGrounded() ? 1.0f : airControl;
    // Turning slows with the speed factor: a turningSpeed of 360 at factor 0.5 and a 0.02 s step
    // turns 3.6 degrees. At factor 0 the racer keeps its heading.
    if (speedFactor > 0.0f) cc->SetWorldAngle(Mathf::MoveTowardsAngle(current, desired, speedFactor * turningSpeed * dt));
    const float targetSpeed = speedFactor * finalRunSpeed();
    if (curSpeed != targetSpeed) {
        const float T = curSpeed < targetSpeed ? accelerationTime : decelerationTime;
        // A run speed of 6 and a time of 0.3 give 20 per second, so 6 is reached in 0.3 s. The
        // base speed is used, so a boosted racer needs longer to reach its higher top speed. A
        // time near zero uses the cap of 1000 instead of dividing by it.
        const float rate = T <= 0.00001f ? 1000.0f : std::min(1000.0f, runSpeed / T);
        curSpeed = Mathf::MoveTowards(curSpeed, targetSpeed, control * rate * dt);
    }
    // Motion follows the desired direction at once while the visible heading catches up, so a
    // sharp turn does not swing the racer wide.
    cc->SetMotorDelta(OrvexGameUtils::MathUtils::RotateY(Vector3::forward(), desired) * (curSpeed * dt));
}

void PlayerCharacter::UpdateAnimation() {
    if (engine::Animator* anim = animator.Get()) {
        const CharaController* cc = charaController.Get();
        // Guards the division below against a nominal speed of zero or less.
        const float nominal = runAnimationNominalSpeed > 0.0f ? runAnimationNominalSpeed : 1.0f;
        anim->SetFloat(hashAnimSpeed, controlAnimSpeed * curSpeed / nominal);
        anim->SetBool(hashGrounded, cc && cc->IsGrounded());
        if (knockedDownFlag) anim->SetTrigger(hashKnockedDown);
        anim->SetBool(hashCarrying, bricksTotalCount() > 0);
        anim->SetFloat(hashVerticalVel, cc ? cc->effectiveVel().y : 0.0f);
    }
    // Cleared even without an animator, so an old knock-down does not fire on one attached later.
    knockedDownFlag = false;
    if (const engine::Transform* debug = debugTarget.Get()) debugTargetAngle = WorldAngleToPoint(debug->position());
}

void PlayerCharacter::UpdateFootsteps() {
    const PlayerSkin* worn = skin.Get();
    CharaAnimEventReciever* receiver = worn ? worn->animEventReciever.Get() : nullptr;
    if (!receiver) return;
    const bool stepped = receiver->footstepLeft || receiver->footstepRight;
    // The flags are cleared before the checks below, so a step taken in the air does not sound
    // after landing.
    receiver->ClearFootstepFlags();
    const CharaController* cc = charaController.Get();
    const Level* lvl = level.Get();
    engine::AudioSource* source = footstepAudioSource.Get();
    if (!stepped || !cc || !cc->IsGrounded() || !lvl || !source || !isLocalPlayer) return;
    // A racer that cannot run makes no sound rather than a volume of 0/0.
    const float speedRatio = runSpeed > 0.0f ? Mathf::Clamp01(curSpeed / runSpeed) : 0.0f;
    (void)OrvexGameUtils::SoundUtils::PlayRandomSound(lvl->defaultFootsteps, source, footstepVolScale * speedRatio);
}

void PlayerCharacter::OnTriggerEnter(engine::Collider* other) {
    if (!other) return;
    if (IPlayerTrigger* trigger = IPlayerTrigger::FindFor(other->gameObject())) trigger->OnPlayerTriggerEntry(this);
}

void PlayerCharacter::OnTriggerExit(engine::Collider* other) {
    if (!other) return;
    if (IPlayerTrigger* trigger = IPlayerTrigger::FindFor(other->gameObject())) trigger->OnPlayerTriggerExit(this);
}

}  // namespace Stackfall
