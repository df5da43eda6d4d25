#pragma once

// The collectable. Sections:
//   [SECTION] State and settings, in their authored order
//   [SECTION] Queries
//   [SECTION] Spawning, pick-up, put-down and explosion
//   [SECTION] Per-step flight

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Cloneable.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/TrailRenderer.h"
#include "framework/ComponentBase.h"
#include "framework/tweening/MaterialColorTweener.h"
#include "framework/tweening/ScaleTweener.h"
#include "game/level/DeathZone.h"

namespace Stackfall {

class Bridge;
class BrickSpawnPoint;
class Level;
class LevelFloor;
class PlayerCharacter;

// A brick in a faction's colour: it lies on a floor, is picked up by a racer of that faction, rides in the
// racer's stack and is laid on a bridge step, where it goes back to the level's pool. Bricks are pooled and
// never destroyed during a match.
class Brick : public engine::Cloneable<Brick, OrvexGameUtils::ComponentBase>, public DeathZone::IDeathZoneObject {
public:
    using AudioClipPtr = std::shared_ptr<const engine::AudioClip>;

    enum class BrickState : int32_t { Loose = 0, PickedUp = 1, Used = 2 };

    // [SECTION] State and settings, in their authored order
    float height = 0.3f;
    float zapDuration = 0.5f;
    float putdownDuration = 0.5f;
    float explosionInactivityTime = 1.0f;
    engine::Ref<engine::Rigidbody> rb;
    engine::Ref<engine::Collider> dynamicCollider;
    engine::Ref<engine::Collider> pickableCollider;
    engine::Ref<OrvexGameUtils::MaterialColorTweener> colorTweener;
    engine::Ref<OrvexGameUtils::ScaleTweener> scaleTweener;
    bool isAnimating = false;
    float animTimeElapsed = 0.0f;
    float animDuration = 0.0f;
    int stackSlot = 0;
    std::vector<engine::Ref<engine::TrailRenderer>> trailRenderers;
    std::vector<AudioClipPtr> pickupSounds;
    std::vector<AudioClipPtr> pickupSoundsNeutral;
    float soundMaxPitchScale = 2.0f;
    int bridgeStep = 0;
    float explosionVelocity = 4.0f;
    float pickableTime = 0.0f;

    // [SECTION] Queries
    BrickState state() const { return state_; }
    PlayerCharacter* owner() const;
    Level* level() const;
    LevelFloor* levelFloor() const;
    BrickSpawnPoint* spawnPoint() const;
    int spawnFactionId() const { return spawnFactionId_; }
    int factionId() const { return factionId_; }
    bool isNeutral() const { return isNeutral_; }
    Bridge* bridge() const;

    bool IsPickable(int pickerFactionId) const;
    // Out in the level (lying, carried, flying or laid), not idle in a pool nor switched off.
    bool IsInPlay() const;
    bool IsBrickMoving() const;
    AudioClipPtr GetPickupSound() const;

    // [SECTION] Spawning, pick-up, put-down and explosion
    void AssignToLevel(Level* newLevel);
    void EnableTrail(bool enable);
    void PickUp(PlayerCharacter* player, bool skipAnimation);
    void OnPickupSuccess();
    void EndPickup();
    void AssumePlayerPosition(float t);
    void DestroyBrick();
    void OnSpawn(int newFactionId, const engine::Color& c, BrickSpawnPoint* point);
    void OnDespawn();
    void ResetAsLooseStatic();
    void ExplodeLoose(bool asNeutral);
    void PutOnBridge(Bridge* b, int step);
    void OnPutToBridgeDone();
    void AssumeBridgePosition(float t);
    // Falling into a death zone takes the brick out of play and has its floor replace it. Only a brick in
    // play is taken: its colliders each report the zone, and the first report has already pooled it.
    void OnDeathZoneEntered();
    void OnEnteredDeathZone(DeathZone* zone) override { OnDeathZoneEntered(); }
    // The pool hands this brick out or takes it back: it forgets its point, floor, owner and bridge, and a
    // brick taken from stock counts for the faction of whoever carries it first.
    void OnTakenFromPool();
    void OnReturnedToPool();

    // [SECTION] Per-step flight
    void UpdateBrick();
    void FixedUpdate() override { UpdateBrick(); }

protected:
    void OnInitComponent() override;

private:
    void SetStepUpdate(bool on) { SetEnabled(on); }
    void SetColliders(bool dynamicOn, bool pickableOn);
    void MakeKinematic();
    void RestIfLying();
    void Wake();
    void ReparentToLevelRoot();
    void StartFlight(float duration);
    // Fraction of the remaining way to cover in a flight step of dt; ended when this step arrives.
    float AdvanceFlight(float dt, bool& ended);
    void ForgetPlacement();

    BrickState state_ = BrickState::Loose;
    engine::Ref<PlayerCharacter> owner_;
    engine::Ref<Level> level_;
    engine::Ref<LevelFloor> levelFloor_;
    engine::Ref<BrickSpawnPoint> spawnPoint_;
    int spawnFactionId_ = 0;
    int factionId_ = 0;
    bool isNeutral_ = false;
    engine::Ref<Bridge> bridge_;
    // Not spawned at a point since the pool handed it out: its first carrier's faction is the one whose
    // brick comes back when it is used, not whichever faction last spawned this object.
    bool fromStock_ = true;
    bool inPool_ = false;
};

}  // namespace Stackfall
