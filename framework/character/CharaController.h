#pragma once

#include <cstdint>

#include "engine/core/Cloneable.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"
#include "framework/ComponentBase.h"

namespace OrvexGameUtils {

// The kinematic character controller every racer carries. Each physics step its owner sets the displacement
// wanted for the step (motorDelta) and calls InternalFixedUpdate: the controller finds the ground with a
// downward sphere cast and keeps the character on it (climbing small steps, following slopes, pulled down
// small edges), adds its own velocity (gravity, knock-back, drag on the ground), moves the rigid body by the
// sum, measures the velocity achieved and keeps the facing, with an upright mode blended in over a moment.
class CharaController : public engine::Cloneable<CharaController, ComponentBase> {
public:
    static constexpr float COS_45 = 0.70710677f;

    // Settings, as authored on the object.
    float maxStepHeight = 0.1f;       // highest ground above the feet that still counts as ground
    float maxGroundStickDist = 0.1f;  // least extra cast length while grounded, to stay on when walking down
    float groundOffset = 0.1f;        // gap kept between the feet and the ground
    uint32_t groundLayerMask = 0xFFFF;
    float skinWidth = 0.05f;  // the cast sphere is this much thinner than the capsule
    float mass = 1.5f;        // gravity multiplier and the rigid body's mass
    float terminalVelocity = 100.0f;
    float defaultDrag = 15.0f;  // how fast horizontal gravityVel dies out on the ground, units/s^2
    float rotationModeTransitionTime = 0.3f;

    // The owner's wanted displacement for this step; cleared after each step.
    engine::Vector3 motorDelta;
    // The controller's own velocity: gravity and impulses.
    engine::Vector3 gravityVel;
    // (new ground, previous ground) whenever the ground object changes.
    engine::Event<engine::Transform*, engine::Transform*> onGroundChange;

    CharaController() = default;
    // A copy keeps the settings; it finds its body and capsule, and starts its state, when initialised.
    CharaController(const CharaController& other);

    engine::Rigidbody* rb() const { return rb_.Get(); }
    float radius() const { return radius_; }
    float height() const { return height_; }
    bool isGrounded() const { return isGrounded_; }
    bool isFlying() const { return isFlying_; }
    bool isKinematic() const { return isKinematic_; }
    engine::Vector3 effectiveVel() const { return effectiveVel_; }
    float worldAngle() const { return worldAngle_; }
    bool constUp() const { return constUp_; }
    engine::Vector3 prevWorldPos() const { return prevWorldPos_; }
    engine::Transform* groundTr() const { return groundTr_.Get(); }
    engine::Transform* groundTrPrev() const { return groundTrPrev_.Get(); }
    engine::Vector3 expectedWorldDelta() const { return expectedWorldDelta_; }
    // The rigid body's position when there is one, else the object's.
    engine::Vector3 worldPos() const;

    bool IsGrounded() const { return isGrounded_; }
    void SetMass(float newMass);
    void SetShape(float rad, float newHeight);
    void SetWorldAngle(float angle);
    void SetParent(engine::Transform* parent);
    void ApplyRotation();
    float GetWorldAngleFromTransform(const engine::Transform* tr) const;
    void SnapWorldAngleToCurRotation();
    void SetConstUp(bool on);
    void SkipRotTransition();
    void SetMotorDelta(const engine::Vector3& wd) { motorDelta = wd; }
    void SetMotorTarget(const engine::Vector3& pos) { motorDelta = pos - worldPos(); }
    void AddVelocity(const engine::Vector3& vel) { gravityVel += vel; }
    void ZeroVelocity(bool x, bool y, bool z);
    void TeleportTo(const engine::Vector3& pos);
    void SetFlyMode(bool flyOn) { isFlying_ = flyOn; }
    void SetKinematicMode(bool on, bool inheritKinematicVelocity);
    bool ShouldStickToTheGround() const;
    void SetGround(engine::Transform* ground, const engine::Vector3& normal,
                   const engine::Vector3& correction);
    void ClearGround() { SetGround(nullptr, engine::Vector3::up(), engine::Vector3::zero()); }
    void GroundCheck();
    // Snaps the feet onto the ground below at once (after a teleport); upwardDist has no effect.
    bool StickToTheGroundNow(float groundCheckDist, float upwardDist);
    void MoveAsRoot();
    void InternalFixedUpdate();

protected:
    void OnInitComponent() override;

private:
    // How much longer than the asked horizontal distance a move along the ground may be (that of 45 degrees).
    static constexpr float MAX_GROUND_STRETCH = 1.41421356f;

    float CastRadius() const;
    engine::Vector3 FollowGround(const engine::Vector3& delta) const;
    void UpdateGravityVel(float dt);
    void MoveBody(float dt);

    engine::Ref<engine::Rigidbody> rb_;
    engine::Ref<engine::CapsuleCollider> capsule_;
    float radius_ = 0.3f;
    float height_ = 1.8f;
    bool isGrounded_ = false;
    bool isFlying_ = false;
    bool isKinematic_ = false;
    engine::Vector3 effectiveVel_;
    float worldAngle_ = 0.0f;
    bool constUp_ = false;
    engine::Vector3 prevWorldPos_;
    engine::RaycastHit groundHit_;
    engine::Ref<engine::Transform> groundTr_;
    engine::Ref<engine::Transform> groundTrPrev_;
    engine::Vector3 groundNormal_;
    engine::Vector3 groundCorrection_;
    engine::Vector3 expectedWorldDelta_;
    engine::Quaternion lastFreeRot_;
    float rotModeTransitionElapsed_ = 0.0f;
    bool rotModeTransitionActive_ = false;
    engine::Quaternion constUpWorldRotation_;
};

}  // namespace OrvexGameUtils
