/*
 * Moves a character once per physics step and keeps it on the ground. InternalFixedUpdate is the
 * centre: MoveAsRoot finds the ground and turns motorDelta into expectedWorldDelta_,
 * UpdateGravityVel works out the character's own velocity, and MoveBody hands the sum to the rigid
 * body. The order matters, because the gravity rules depend on the ground state found just before.
 * The other methods change shape, facing, position or mode between steps, and the next step picks
 * that up.
 */
#include "framework/character/CharaController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Physics.h"

namespace OrvexGameUtils {

using engine::Quaternion;
using engine::Vector3;

CharaController::CharaController(const CharaController& other)
    : Cloneable(other),
      maxStepHeight(other.maxStepHeight),
      maxGroundStickDist(other.maxGroundStickDist),
      groundOffset(other.groundOffset),
      groundLayerMask(other.groundLayerMask),
      skinWidth(other.skinWidth),
      mass(other.mass),
      terminalVelocity(other.terminalVelocity),
      defaultDrag(other.defaultDrag),
      rotationModeTransitionTime(other.rotationModeTransitionTime),
      radius_(other.radius_),
      height_(other.height_) {}

void CharaController::OnInitComponent() {
    ComponentBase::OnInitComponent();
    rb_ = GetComponent<engine::Rigidbody>();
    capsule_ = GetComponent<engine::CapsuleCollider>();
    // A capsule on the object wins over the stored radius and height; without one, those stay.
    if (capsule_) {
        height_ = capsule_->height();
        radius_ = capsule_->radius();
    }
    // Takes the mode from the body, so isKinematic_ and the body agree from the start.
    if (rb_) SetKinematicMode(rb_->isKinematic(), true);
    prevWorldPos_ = worldPos();
    SetMass(mass);
}

Vector3 CharaController::worldPos() const {
    if (engine::Rigidbody* body = rb_.Get()) return body->position();
    return transform()->position();
}

void CharaController::SetMass(float newMass) {
    // Keeps the mass above zero: 0 becomes 0.0001.
    mass = engine::Mathf::Max(0.0001f, newMass);
    if (rb_) rb_->SetMass(mass);
}

void CharaController::SetShape(float rad, float newHeight) {
    radius_ = rad;
    height_ = newHeight;
    if (engine::CapsuleCollider* capsule = capsule_.Get()) {
        capsule->SetHeight(newHeight);
        // Half the height puts the capsule's bottom at the object's origin, which the ground casts
        // take as the feet: a height of 1.8 gives a centre at 0.9.
        capsule->SetCenter(Vector3(0.0f, newHeight / 2.0f, 0.0f));
        capsule->SetRadius(rad);
    }
}

// ---- Facing ----

void CharaController::SetWorldAngle(float angle) {
    worldAngle_ = angle;
    constUpWorldRotation_ = Quaternion::Euler(0.0f, angle, 0.0f);
    // Outside upright mode and its blend, this leaves the transform alone and the angle is only
    // stored.
    ApplyRotation();
}

void CharaController::SetParent(engine::Transform* parent) {
    if (transform()->parent() != parent) transform()->SetParent(parent, true);
}

void CharaController::ApplyRotation() {
    if (rotModeTransitionActive_) {
        // At 0.15 s into a 0.3 s transition, t is 0.5. A transition time of 0 gives t = 1 and
        // avoids the division.
        const float t =
            rotationModeTransitionTime > 0.0f ? rotModeTransitionElapsed_ / rotationModeTransitionTime : 1.0f;
        const Quaternion target = constUp_ ? constUpWorldRotation_ : transform()->rotation();
        transform()->SetRotation(Quaternion::Slerp(lastFreeRot_, target, t));
    } else if (constUp_) {
        transform()->SetRotation(constUpWorldRotation_);
    }
}

float CharaController::GetWorldAngleFromTransform(const engine::Transform* tr) const {
    if (!tr) return worldAngle_;
    // A forward within about 2.6 degrees of vertical leaves no usable yaw, so the stored angle is
    // returned instead.
    if (engine::Mathf::Abs(tr->forward().y) < 0.999f) return tr->eulerAngles().y;
    return worldAngle_;
}

void CharaController::SnapWorldAngleToCurRotation() {
    SetWorldAngle(GetWorldAngleFromTransform(transform()));
}

void CharaController::SetConstUp(bool on) {
    if (constUp_ == on) return;
    constUp_ = on;
    if (!on) return;
    rotModeTransitionActive_ = true;
    rotModeTransitionElapsed_ = 0.0f;
    // Saved once as the start of the blend; blending from the current rotation each step would
    // build on its own results.
    lastFreeRot_ = transform()->rotation();
}

void CharaController::SkipRotTransition() {
    if (rotModeTransitionActive_) ApplyRotation();
}

// ---- Velocity and modes ----

void CharaController::ZeroVelocity(bool x, bool y, bool z) {
    if (x) gravityVel.x = 0.0f;
    if (y) gravityVel.y = 0.0f;
    if (z) gravityVel.z = 0.0f;
}

void CharaController::TeleportTo(const Vector3& pos) {
    gravityVel = Vector3::zero();
    motorDelta = Vector3::zero();
    effectiveVel_ = Vector3::zero();
    if (engine::Rigidbody* body = rb_.Get()) {
        body->SetVelocity(Vector3::zero());
        transform()->SetPosition(pos);
        // Both positions are set, because worldPos reads the body while the ground casts start
        // from the transform.
        body->SetPosition(pos);
    } else {
        transform()->SetPosition(pos);
    }
    // Without this the next step would measure the jump as speed: 50 units in a 0.02 s step would
    // read as 2500 units/s.
    prevWorldPos_ = pos;
}

void CharaController::SetKinematicMode(bool on, bool inheritKinematicVelocity) {
    isKinematic_ = on;
    if (rb_) rb_->SetIsKinematic(on);
    if (on) {
        gravityVel = Vector3::zero();
    } else if (inheritKinematicVelocity) {
        // Carries on with the measured velocity, so a character that leaves kinematic mode does
        // not stop dead.
        gravityVel = effectiveVel_;
    }
}

bool CharaController::ShouldStickToTheGround() const {
    // An upward gravityVel, as from a knock-back, lets go of the ground even while isGrounded_ is
    // still true.
    return isGrounded_ && !isFlying_ && !isKinematic_ && gravityVel.y <= 0.0f;
}

// ---- Ground ----

float CharaController::CastRadius() const {
    // The lower limit keeps the radius positive when skinWidth is as large as the capsule's
    // radius.
    return engine::Mathf::Max(0.00001f, radius_ - skinWidth);
}

void CharaController::SetGround(engine::Transform* ground, const Vector3& normal, const Vector3& correction) {
    groundTrPrev_ = groundTr_;
    // The limit turns away walls and overhangs, which count as no ground at all.
    if (ground && Vector3::Dot(normal, Vector3::up()) > 0.001f) {
        groundTr_ = ground;
        isGrounded_ = true;
        groundNormal_ = normal;
        groundCorrection_ = correction;
    } else {
        groundTr_ = nullptr;
        isGrounded_ = false;
        groundNormal_ = Vector3::up();
        groundCorrection_ = Vector3::zero();
    }
    // Raised after the ground fields are set, so listeners read the new state. Finding the same
    // ground again raises nothing.
    if (!(groundTrPrev_ == groundTr_)) onGroundChange.Raise(groundTr_.Get(), groundTrPrev_.Get());
}

void CharaController::GroundCheck() {
    float extra = groundOffset;
    // Still reads the result of the last check. A grounded character looks further down, by at
    // least the length of its coming move, so it can follow ground that falls away.
    if (ShouldStickToTheGround())
        extra = engine::Mathf::Max(maxGroundStickDist, motorDelta.magnitude()) + groundOffset;
    const float lift = maxStepHeight + groundOffset;
    const float r = CastRadius();
    const Vector3 feet = transform()->position();
    // With the defaults, lift is 0.2 and the radius 0.25: the centre starts 0.45 above the feet
    // and the sphere's bottom 0.2 above, so ground a step higher than the feet is found too.
    const Vector3 origin = feet + Vector3::up() * (lift + r);
    const bool found = engine::Physics::SphereCast(origin, r, Vector3::down(), groundHit_, extra + lift,
                                                   groundLayerMask, engine::QueryTriggerInteraction::Ignore);
    const bool accepted = found && groundHit_.point.y - feet.y <= maxStepHeight &&
                          Vector3::Dot(groundHit_.normal, Vector3::up()) > 0.001f;
    if (accepted) {
        // The correction restores the gap of groundOffset. With ground 0.15 below the feet, the
        // distance is 0.35 and the correction 0.05 down; at 0.1 below it is zero.
        SetGround(groundHit_.transform(), groundHit_.normal,
                  Vector3::down() * (groundHit_.distance - lift - groundOffset));
    } else {
        ClearGround();
    }
}

bool CharaController::StickToTheGroundNow(float groundCheckDist, float upwardDist) {
    (void)upwardDist;
    const float r = CastRadius();
    const Vector3 feet = transform()->position();
    const Vector3 origin = feet + Vector3::up() * (groundOffset + r);
    engine::RaycastHit hit;
    if (!engine::Physics::SphereCast(origin, r, Vector3::down(), hit, groundOffset + groundCheckDist,
                                     groundLayerMask, engine::QueryTriggerInteraction::Ignore)) {
        return false;
    }
    gravityVel.y = 0.0f;
    // The sphere's bottom starts groundOffset above the feet, hence the factor two: with ground
    // 0.5 below, the distance is 0.6 and the move 0.4 down, which leaves a gap of 0.1.
    const Vector3 position = feet + Vector3::down() * (hit.distance - 2.0f * groundOffset);
    if (engine::Rigidbody* body = rb_.Get()) body->SetPosition(position);
    transform()->SetPosition(position);
    return true;
}

// ---- The step ----

Vector3 CharaController::FollowGround(const Vector3& delta) const {
    const Vector3 n = groundHit_.normal;
    const Vector3 horizontal(delta.x, 0.0f, delta.z);
    // Takes out the part of the move that points into or away from the slope.
    const Vector3 alongGround = delta - n * Vector3::Dot(n, delta);
    if (horizontal.sqrMagnitude() <= 0.0001f || alongGround.sqrMagnitude() <= 0.0001f) return horizontal;
    // Stretched so the horizontal distance stays as asked; on ground steeper than 45 degrees (a step's edge)
    // it stretches no further, or a grazing contact could lift the character by any height in one step.
    const float length = horizontal.magnitude();
    const float across = Vector3(alongGround.x, 0.0f, alongGround.z).magnitude();
    const float capped = MAX_GROUND_STRETCH * length / alongGround.magnitude();
    // On a 30 degree slope, one unit uphill projects to 0.866 with 0.75 across, so a stretch of
    // 1.333 restores the full unit across. At 60 degrees the wanted stretch of 4 is capped at
    // about 2.83.
    const float stretch = across > 0.0f ? engine::Mathf::Min(length / across, capped) : capped;
    return alongGround * stretch;
}

void CharaController::MoveAsRoot() {
    GroundCheck();
    const Vector3 p = worldPos();
    Vector3 target = p + motorDelta;
    // Needs ground in this check and in the one before, so the step of landing moves by motorDelta
    // alone. The correction applies to a standing character too.
    if (ShouldStickToTheGround() && groundTrPrev_ && groundTr_) {
        target = p + groundCorrection_;
        if (!(motorDelta == Vector3::zero()))
            target += FollowGround(motorDelta) + Vector3(0.0f, motorDelta.y, 0.0f);
    }
    expectedWorldDelta_ = target - p;
}

void CharaController::UpdateGravityVel(float dt) {
    if (isFlying_ || isKinematic_) {
        gravityVel = Vector3::zero();
    } else if (isGrounded_ && gravityVel.y <= 0.0f) {
        // At the default drag, a 0.02 s step takes up to 0.3 units/s off the horizontal speed,
        // stopping at zero; the vertical part is dropped.
        const Vector3 horizontal = Vector3::MoveTowards(Vector3(gravityVel.x, 0.0f, gravityVel.z),
                                                        Vector3::zero(), defaultDrag * dt);
        gravityVel = Vector3(horizontal.x, 0.0f, horizontal.z);
    } else {
        // Mass scales the pull itself here, so at 1.5 the character accelerates at one and a half
        // times gravity.
        gravityVel += engine::Physics::gravity() * (mass * dt);
    }
    // Limits the whole vector, so knock-back is capped along with falling.
    if (gravityVel.magnitude() > terminalVelocity) gravityVel = gravityVel.normalized() * terminalVelocity;
}

void CharaController::MoveBody(float dt) {
    engine::Rigidbody* body = rb_.Get();
    if (!body) return;
    if (body->isKinematic()) {
        body->MovePosition(worldPos() + expectedWorldDelta_);
    } else if (dt > 0.0f) {
        // A dynamic body gets the speed that covers the delta in one step: 0.1 units in 0.02 s is
        // 5 units/s.
        body->SetVelocity(expectedWorldDelta_ / dt);
    }
}

void CharaController::InternalFixedUpdate() {
    const float dt = engine::Time::deltaTime();
    if (rotModeTransitionActive_) {
        rotModeTransitionElapsed_ += dt;
        if (rotModeTransitionElapsed_ >= rotationModeTransitionTime) rotModeTransitionActive_ = false;
    }
    MoveAsRoot();
    UpdateGravityVel(dt);
    expectedWorldDelta_ += gravityVel * dt;
    MoveBody(dt);
    if (dt > 0.0f) {
        // Taken from positions, not from the requested delta, so movement that was blocked does
        // not count.
        effectiveVel_ = (worldPos() - prevWorldPos_) / dt;
        prevWorldPos_ = worldPos();
    }
    ApplyRotation();
    motorDelta = Vector3::zero();
}

}  // namespace OrvexGameUtils
