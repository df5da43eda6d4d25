/*
 * Takes a pooled brick through its states: loose on a floor, picked up into a racer's stack, used
 * on a bridge step. PickUp and PutOnBridge start a timed flight, UpdateBrick moves it along in the
 * fixed steps, and OnPickupSuccess or OnPutToBridgeDone ends it. A brick lying still has its body
 * resting and its steps off, so code that sets it moving wakes the body and turns the steps on
 * first. The level is told whenever the brick joins or leaves the loose ones.
 */
#include "game/level/Brick.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "framework/math/MathUtils.h"
#include "framework/math/VectorUtils.h"
#include "game/level/BrickSpawnPoint.h"
#include "game/level/Bridge.h"
#include "game/level/Level.h"
#include "game/level/LevelFloor.h"
#include "game/racers/PlayerCharacter.h"

namespace Stackfall {
namespace {

constexpr engine::Color NEUTRAL_GREY{0.5f, 0.5f, 0.5f, 1.0f};
constexpr float SHRUNK_SCALE = 0.01f;

// Moves a pose the fraction t of the way to the target; t >= 1 lands on it.
void StepTowards(engine::Vector3& pos, engine::Quaternion& rot, const engine::Vector3& targetPos,
                 const engine::Quaternion& targetRot, float t) {
    if (t >= 1.0f) {
        pos = targetPos;
        rot = targetRot;
        return;
    }
    pos = engine::Vector3::Lerp(pos, targetPos, engine::Mathf::Clamp01(t));
    rot = engine::Quaternion::Slerp(rot, targetRot, t);
}

}  // namespace

void Brick::OnInitComponent() {
    // References that are already set are kept; the lookups only fill the gaps.
    if (trailRenderers.empty()) {
        for (engine::TrailRenderer* trail : GetComponentsInChildren<engine::TrailRenderer>(true))
            trailRenderers.emplace_back(trail);
    }
    if (!rb) rb = GetComponent<engine::Rigidbody>();
    if (!colorTweener) colorTweener = GetComponentInChildren<OrvexGameUtils::MaterialColorTweener>(true);
    // On the brick itself, or on a visual child: scaling a child leaves the colliders their size, so the
    // physics shapes are not rebuilt on every step of a spawn or put-down animation.
    if (!scaleTweener) scaleTweener = GetComponentInChildren<OrvexGameUtils::ScaleTweener>(true);
    // Steps stay off until a spawn, a flight or an explosion needs them.
    SetStepUpdate(false);
}

PlayerCharacter* Brick::owner() const { return owner_.Get(); }
Level* Brick::level() const { return level_.Get(); }
LevelFloor* Brick::levelFloor() const { return levelFloor_.Get(); }
BrickSpawnPoint* Brick::spawnPoint() const { return spawnPoint_.Get(); }
Bridge* Brick::bridge() const { return bridge_.Get(); }

bool Brick::IsPickable(int pickerFactionId) const {
    if (state_ != BrickState::Loose || !gameObject()->activeInHierarchy()) return false;
    // A coloured brick is open to its own faction at once; only a neutral one waits for
    // pickableTime. Thrown at 12.0 s with an inactivity time of 1, it can be taken by any faction
    // after 13.0 s.
    if (!isNeutral_) return factionId_ == pickerFactionId;
    return engine::Time::fixedTime() > pickableTime;
}

bool Brick::IsInPlay() const { return !inPool_ && gameObject()->activeInHierarchy(); }

bool Brick::IsBrickMoving() const {
    if (state_ != BrickState::Loose || !gameObject()->activeInHierarchy()) return false;
    engine::Rigidbody* body = rb.Get();
    return body && !body->isKinematic() && !body->IsSleeping();
}

Brick::AudioClipPtr Brick::GetPickupSound() const {
    const std::vector<AudioClipPtr>& sounds = isNeutral_ ? pickupSoundsNeutral : pickupSounds;
    if (sounds.empty()) return nullptr;
    return sounds[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(sounds.size())))];
}

void Brick::AssignToLevel(Level* newLevel) {
    // Comes first because it may be what finds colorTweener.
    InitComponent();
    level_ = newLevel;
    if (colorTweener && newLevel) colorTweener->SetMaterialOptimizer(newLevel->materialOptimzier.Get());
}

void Brick::EnableTrail(bool enable) {
    for (const engine::Ref<engine::TrailRenderer>& trail : trailRenderers) {
        if (trail) trail->emitting = enable;
    }
}

void Brick::SetColliders(bool dynamicOn, bool pickableOn) {
    if (dynamicCollider) dynamicCollider->SetEnabled(dynamicOn);
    if (pickableCollider) pickableCollider->SetEnabled(pickableOn);
}

void Brick::MakeKinematic() {
    if (rb) rb->SetIsKinematic(true);
}

// A brick lying at its spawn point, grown to full size, does not move until something takes it: physics
// need not read its pose again each step. Nothing it hangs from moves either, since floors stand still.
void Brick::RestIfLying() {
    // The spawn point test leaves out bricks thrown by ExplodeLoose, which clears the point: those
    // may still be falling.
    if (state_ != BrickState::Loose || !spawnPoint_ || !rb || !rb->isKinematic()) return;
    // Exactly one, so the steps go on while a tween on this transform is still growing the brick.
    if (!(transform()->localScale() == engine::Vector3::one())) return;
    rb->SetResting(true);
    SetStepUpdate(false);
}

void Brick::Wake() {
    if (rb) rb->SetResting(false);
}

void Brick::ReparentToLevelRoot() {
    Level* owningLevel = level_.Get();
    transform()->SetParent(owningLevel ? owningLevel->transform() : nullptr, true);
}

void Brick::StartFlight(float duration) {
    SetStepUpdate(true);
    isAnimating = true;
    animTimeElapsed = 0.0f;
    animDuration = duration;
}

void Brick::PickUp(PlayerCharacter* player, bool skipAnimation) {
    Wake();
    InitComponent();
    owner_ = player;
    state_ = BrickState::PickedUp;
    isNeutral_ = false;
    if (player) {
        // The slot is the racer's count at this moment: a count of 4 gives slot 4. It stays fixed
        // for the flight and is what AssumePlayerPosition asks for.
        stackSlot = player->bricksTotalCount();
        factionId_ = player->factionId;
        if (fromStock_) spawnFactionId_ = player->factionId;
    }
    fromStock_ = false;

    if (Level* owningLevel = level_.Get()) owningLevel->RemoveLooseBrick(this);
    // The point may hold another brick by now (this one was despawned, pooled and handed out again).
    BrickSpawnPoint* point = spawnPoint_.Get();
    // Only the point's side of the link is cleared. spawnPoint_ stays set while the brick is
    // carried, which is why DestroyBrick makes the same test.
    if (point && point->brick == this) point->OnPickedUp(player);

    MakeKinematic();
    SetColliders(false, false);
    if (skipAnimation) {
        SetStepUpdate(false);
        isAnimating = false;
    } else {
        StartFlight(zapDuration);
        // In flight the brick hangs from the level, neither from its point nor from the racer, and
        // chases its slot in world space. OnPickupSuccess then hands it to the stack.
        ReparentToLevelRoot();
        EnableTrail(true);
    }
    if (colorTweener && player) colorTweener->TweenTo(player->color);
    if (scaleTweener) scaleTweener->TweenTo(engine::Vector3::one());
    if (skipAnimation) OnPickupSuccess();
}

void Brick::OnPickupSuccess() {
    // Runs before the owner is looked up, so the flight and its trail end even when the racer is
    // gone.
    EndPickup();
    PlayerCharacter* player = owner_.Get();
    if (!player) return;
    // A full step puts the brick exactly on its slot before it is hung on the stack, also when the
    // flight was skipped.
    AssumePlayerPosition(1.0f);
    transform()->SetParent(player->StackBase(), true);
}

void Brick::EndPickup() {
    isAnimating = false;
    SetStepUpdate(false);
    EnableTrail(false);
}

void Brick::AssumePlayerPosition(float t) {
    PlayerCharacter* player = owner_.Get();
    if (!player) return;
    engine::Vector3 targetPos;
    engine::Quaternion targetRot;
    // Asked again on each flight step, so the brick follows a racer who keeps running.
    player->GetWorldBrickPos(stackSlot, targetPos, targetRot);
    engine::Transform* tr = transform();
    engine::Vector3 pos = tr->position();
    engine::Quaternion rot = tr->rotation();
    StepTowards(pos, rot, targetPos, targetRot, t);
    tr->SetPositionAndRotation(pos, rot);
}

void Brick::DestroyBrick() {
    // When the point still holds this brick, the way leads through the point, so that its floor
    // learns of the empty place. Both ways end in OnDespawn.
    BrickSpawnPoint* point = spawnPoint_.Get();
    if (point && point->brick == this) {
        point->Despawn();
    } else {
        OnDespawn();
    }
}

void Brick::OnSpawn(int newFactionId, const engine::Color& c, BrickSpawnPoint* point) {
    InitComponent();
    // Has to come before the lines below: it turns the steps off and sets full scale, which they
    // then replace with steps on and growth from 0.01 to 1.
    ResetAsLooseStatic();
    spawnPoint_ = point;
    isNeutral_ = false;
    spawnFactionId_ = newFactionId;
    factionId_ = newFactionId;
    fromStock_ = false;
    // Steps on while it grows, then rests where it lies.
    SetStepUpdate(true);
    if (point && point->levelFloor) levelFloor_ = point->levelFloor.Get();
    if (colorTweener) colorTweener->ResetTo(c);
    if (scaleTweener) scaleTweener->TweenFromTo(engine::Vector3::one() * SHRUNK_SCALE, engine::Vector3::one());
}

void Brick::OnDespawn() {
    Wake();
    spawnPoint_ = nullptr;
    if (Level* owningLevel = level_.Get()) {
        // The level takes the brick over from here; without a level it is only switched off.
        owningLevel->OnBrickDespawn(this);
    } else {
        gameObject()->SetActive(false);
    }
}

void Brick::ResetAsLooseStatic() {
    Wake();
    InitComponent();
    SetStepUpdate(false);
    state_ = BrickState::Loose;
    isAnimating = false;
    owner_ = nullptr;
    bridge_ = nullptr;
    isNeutral_ = false;
    EnableTrail(false);
    if (scaleTweener) {
        scaleTweener->ResetTo(engine::Vector3::one());
    } else {
        transform()->SetLocalScale(engine::Vector3::one());
    }
    if (Level* owningLevel = level_.Get()) owningLevel->RegisterLooseBrick(this);
    MakeKinematic();
    // A lying brick needs only its pickable collider. The dynamic one is for bricks thrown about
    // by physics.
    SetColliders(false, true);
}

void Brick::ExplodeLoose(bool asNeutral) {
    Wake();
    InitComponent();
    isNeutral_ = asNeutral;
    state_ = BrickState::Loose;
    isAnimating = false;
    spawnPoint_ = nullptr;
    SetStepUpdate(true);
    pickableTime = engine::Time::fixedTime() + explosionInactivityTime;

    if (Level* owningLevel = level_.Get()) owningLevel->RegisterLooseBrick(this);
    // The brick now belongs to the floor its carrier is on, which need not be the one it was
    // spawned on.
    if (PlayerCharacter* player = owner_.Get()) levelFloor_ = player->levelFloor.Get();

    EnableTrail(false);
    if (asNeutral && colorTweener) colorTweener->TweenTo(NEUTRAL_GREY);
    if (scaleTweener) scaleTweener->TweenTo(engine::Vector3::one());
    ReparentToLevelRoot();

    // Physics takes over only when there is both a body to move and a dynamic collider for it to
    // land on.
    if (rb && dynamicCollider) {
        rb->SetIsKinematic(false);
        engine::Vector3 direction = OrvexGameUtils::VectorUtils::GetExplosionDirection(0.0f, 180.0f, -90.0f, 45.0f);
        rb->SetVelocity(direction * explosionVelocity);
        rb->SetAngularVelocity(OrvexGameUtils::MathUtils::GetRandomVec(engine::Vector3(-30.0f, -30.0f, -30.0f),
                                                                       engine::Vector3(30.0f, 30.0f, 30.0f)));
        dynamicCollider->SetEnabled(true);
    }
    if (pickableCollider) pickableCollider->SetEnabled(true);
}

void Brick::PutOnBridge(Bridge* b, int step) {
    Wake();
    InitComponent();
    bridge_ = b;
    state_ = BrickState::Used;
    bridgeStep = step;
    // OnPutToBridgeDone reads this floor to find the level it reports to, so it has to be the
    // bridge's.
    if (b && b->levelFloor) levelFloor_ = b->levelFloor.Get();

    transform()->SetParent(b ? b->transform() : nullptr, true);
    MakeKinematic();
    SetColliders(false, false);

    StartFlight(putdownDuration);
    if (scaleTweener) scaleTweener->TweenTo(engine::Vector3::one() * SHRUNK_SCALE, putdownDuration);
    EnableTrail(true);

    if (Level* owningLevel = level_.Get()) owningLevel->RemoveLooseBrick(this);
    // The step is laid now, while the brick is still shrinking on its way there. owner_ must still
    // be set: Bridge::PutDownBrick does nothing without a player.
    if (b) b->PutDownBrick(owner_.Get(), this, step);
}

void Brick::OnPutToBridgeDone() {
    SetStepUpdate(false);
    EnableTrail(false);
    LevelFloor* floor = levelFloor_.Get();
    if (floor) {
        // A brick with a floor is reported as put down, together with its bridge. One without a
        // floor is simply despawned through its own level.
        if (Level* floorLevel = floor->level.Get()) floorLevel->OnBrickPutDown(this, bridge_.Get());
    } else if (Level* owningLevel = level_.Get()) {
        owningLevel->OnBrickDespawn(this);
    }
}

void Brick::AssumeBridgePosition(float t) {
    Bridge* onBridge = bridge_.Get();
    if (!onBridge) return;
    engine::Vector3 targetPos;
    engine::Quaternion targetRot;
    engine::Vector3 targetScale;
    // Works in the bridge's local space, since PutOnBridge hung the brick there. The step's scale
    // is ignored: scaleTweener is shrinking the brick meanwhile.
    onBridge->GetLocalStepTransform(bridgeStep, targetPos, targetRot, targetScale, false);
    engine::Transform* tr = transform();
    engine::Vector3 pos = tr->localPosition();
    engine::Quaternion rot = tr->localRotation();
    StepTowards(pos, rot, targetPos, targetRot, t);
    tr->SetLocalPosition(pos);
    tr->SetLocalRotation(rot);
}

void Brick::OnDeathZoneEntered() {
    if (!IsInPlay()) return;
    if (Level* owningLevel = level_.Get()) owningLevel->OnBrickDeath(this);
}

void Brick::ForgetPlacement() {
    Wake();
    spawnPoint_ = nullptr;
    levelFloor_ = nullptr;
    owner_ = nullptr;
    bridge_ = nullptr;
    state_ = BrickState::Loose;
    isAnimating = false;
    isNeutral_ = false;
    // Makes the next PickUp set spawnFactionId_ from its racer, unless OnSpawn comes first. level_
    // is the one link kept, so the brick still knows its level.
    fromStock_ = true;
}

void Brick::OnTakenFromPool() {
    InitComponent();
    ForgetPlacement();
    inPool_ = false;
    // It may have gone back shrunk from a put-down: a starting stock shows full-size bricks.
    if (scaleTweener) scaleTweener->ResetTo(engine::Vector3::one());
}

void Brick::OnReturnedToPool() {
    ForgetPlacement();
    inPool_ = true;
    SetStepUpdate(false);
    EnableTrail(false);
}

float Brick::AdvanceFlight(float dt, bool& ended) {
    float before = animTimeElapsed;
    animTimeElapsed = before + dt;
    ended = animDuration < before + dt;
    if (ended) return 1.0f;
    // A share of the way that is left, not of the whole, because the target may move. A flight of
    // 0.5 s in steps of 0.1 s gives 0.2, 0.25, 0.33, 0.5 and 1, which is an even pace towards a
    // target that stands still.
    return engine::Mathf::Clamp01(dt / (animDuration - animTimeElapsed + dt));
}

void Brick::UpdateBrick() {
    if (!isAnimating) {
        // Without a flight the brick is growing at its point or has been thrown; RestIfLying lets
        // only the first kind stop stepping.
        RestIfLying();
        return;
    }
    bool ended = false;
    float t = AdvanceFlight(engine::Time::deltaTime(), ended);
    // Cleared here because OnPutToBridgeDone does not do it.
    if (ended) isAnimating = false;
    if (state_ == BrickState::PickedUp) {
        AssumePlayerPosition(t);
        if (ended) OnPickupSuccess();
    } else if (state_ == BrickState::Used) {
        AssumeBridgePosition(t);
        if (ended) OnPutToBridgeDone();
    }
}

}  // namespace Stackfall
