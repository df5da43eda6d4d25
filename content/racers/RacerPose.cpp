/*
 * Turns the animator's current state and time into joint rotations. Each frame LateUpdate asks
 * PoseOf for the pose of the playing state, blends in the next state's pose during a transition,
 * and Apply writes the result to the joints. The pose functions are pure functions of normalized
 * time, with looping ones folding it by Fraction and one-shot ones clamping it. The only state
 * carried between frames for posing is the fade timer, which FadeWeight advances and
 * ApplyFromAnimator clears once no transition runs.
 */
#include "content/racers/RacerPose.h"

#include <algorithm>
#include <cmath>

#include "content/racers/RacerAnimatorController.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorStateInfo.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Quaternion.h"

namespace Stackfall {
namespace {

using RAC = RacerAnimatorController;
using Pose = RacerPose::Pose;

constexpr float TWO_PI = 6.28318531f;
constexpr float PI = 3.14159265f;
// Hips height of a racer lying flat on its back.
constexpr float LYING_HIPS = 0.16f;
// Added to the rest height: hips at 0.86 come down to 0.44.
constexpr float SEATED_DROP = -0.42f;

// Folds time into 0 up to 1, so a looping pose repeats for times past 1: 2.25 gives 0.25. Using
// floor keeps negative times in range too, -0.25 giving 0.75.
float Fraction(float t) {
    return t - std::floor(t);
}

float Smooth(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

void Both(std::array<float, 2>& side, float value) {
    side = {value, value};
}

Pose Idle(float t) {
    const float breath = std::sin(TWO_PI * Fraction(t));
    Pose p;
    p.torsoPitch = 2.0f + 1.5f * breath;
    p.hipsLift = 0.005f * breath;
    Both(p.armRaise, 6.0f + 2.0f * breath);
    Both(p.elbow, 12.0f);
    Both(p.knee, 4.0f);
    return p;
}

// The legs of a run: the left leg reaches furthest forward, and lands, at the left footstep event.
void RunLegs(Pose& p, float phase, float stride) {
    // The right leg runs half a cycle after the left. At phase 0.25 the left leg is at -stride,
    // furthest forward, with its knee at the minimum of 12, while the right is at +stride behind.
    // The cosine bends a knee only while its leg swings forward, up to 74 degrees as it passes
    // under the hips, which lifts the foot over the ground. The hips' wave runs at double rate
    // because two feet land per cycle.
    for (int side = 0; side < 2; ++side) {
        const float a = TWO_PI * (phase + 0.5f * static_cast<float>(side));
        p.legPitch[side] = -stride * std::sin(a);
        p.knee[side] = 12.0f + 62.0f * std::max(0.0f, std::cos(a));
    }
    // Lowest when a foot is down, highest in the flight between.
    p.hipsLift = 0.05f * (0.5f - 0.5f * std::cos(2.0f * TWO_PI * (phase - RAC::LEFT_FOOT_DOWN)));
}

Pose Run(float t) {
    const float phase = Fraction(t);
    const float swing = std::sin(TWO_PI * phase);
    Pose p;
    RunLegs(p, phase, 42.0f);
    p.torsoPitch = 12.0f;
    p.torsoYaw = -8.0f * swing;
    p.headPitch = -8.0f;
    // A positive pitch takes a hanging arm backwards, so each arm swings against the leg of its
    // own side: at phase 0.25 the left leg is at -42 and the left arm at +38.
    p.armPitch = {38.0f * swing, -38.0f * swing};
    Both(p.armRaise, 8.0f);
    Both(p.elbow, 75.0f);
    return p;
}

// Bent forward under the stack, the hands reaching back to steady it.
Pose RunCarrying(float t) {
    const float phase = Fraction(t);
    const float swing = std::sin(TWO_PI * phase);
    Pose p;
    RunLegs(p, phase, 34.0f);
    p.hipsPitch = 8.0f;
    p.torsoPitch = 26.0f;
    p.torsoYaw = -4.0f * swing;
    // Pitches add up along the joint chain, so this cancels the torso's lean and leaves the head
    // only the hips' 8 degrees.
    p.headPitch = -26.0f;
    p.armPitch = {55.0f + 8.0f * swing, 55.0f - 8.0f * swing};
    Both(p.armRaise, 14.0f);
    Both(p.elbow, 40.0f);
    return p;
}

// Blends from standing at f = 0 to flat on the back at f = 1. Torso and legs hang from the hips,
// so pitching the hips tips the whole body; the caller must lower the hips to match.
Pose Lying(float f) {
    Pose p;
    p.hipsPitch = -88.0f * f;
    Both(p.armRaise, 70.0f * f);
    Both(p.legPitch, -12.0f * f);
    Both(p.knee, 6.0f);
    return p;
}

Pose KnockedDown(float t, float hipsRest) {
    // The fall is over at 0.3 of the state's time and then holds, as Smooth clamps. At t = 0.15, f
    // is 0.5: the hips are pitched -44 degrees and lowered by 0.35.
    const float f = Smooth(t / 0.3f);
    Pose p = Lying(f);
    p.hipsLift = (LYING_HIPS - hipsRest) * f;
    return p;
}

// Rolls up off the back, knees drawn in, and stands.
Pose GetUp(float t, float hipsRest) {
    // Runs the fall backwards from f = 1, so the first pose equals the last one of KnockedDown and
    // there is no jump between them. The sine terms below are zero at both ends and peak halfway,
    // with the knees at 76 degrees.
    const float f = 1.0f - Smooth(t);
    Pose p = Lying(f);
    p.hipsLift = (LYING_HIPS - hipsRest) * f;
    Both(p.knee, 6.0f + 70.0f * std::sin(PI * std::clamp(t, 0.0f, 1.0f)));
    p.torsoPitch = 30.0f * std::sin(PI * std::clamp(t, 0.0f, 1.0f));
    return p;
}

// Jumps for joy, arms up and waving.
Pose Celebrate(float t) {
    const float phase = Fraction(t);
    // Half a sine wave gives one hop per cycle, with the feet down at both ends. The knees are
    // bent 45 degrees there and straight at the top, 0.32 up.
    const float hop = std::sin(PI * phase);
    Pose p;
    p.hipsLift = 0.32f * hop;
    Both(p.knee, 45.0f * (1.0f - hop));
    Both(p.legPitch, -10.0f * (1.0f - hop));
    const float wave = 12.0f * std::sin(TWO_PI * phase);
    p.armRaise = {155.0f + wave, 155.0f - wave};
    Both(p.elbow, 10.0f);
    p.headPitch = -15.0f;
    return p;
}

// Slumped, head hanging, swaying a little.
Pose Lose(float t) {
    const float sway = std::sin(TWO_PI * Fraction(t));
    Pose p;
    p.hipsLift = -0.04f;
    p.torsoPitch = 22.0f;
    p.torsoYaw = 6.0f * sway;
    p.headPitch = 35.0f;
    Both(p.armPitch, 8.0f);
    Both(p.armRaise, 3.0f);
    Both(p.knee, 14.0f);
    return p;
}

// Plays once: the tuck grows until t = 0.5, with the knees at 90 degrees, and opens again by t =
// 1. The hips' lift stays zero, so only the limbs and torso change.
Pose Jump(float t) {
    const float tuck = std::sin(PI * std::clamp(t, 0.0f, 1.0f));
    Pose p;
    Both(p.legPitch, -45.0f * tuck);
    Both(p.knee, 20.0f + 70.0f * tuck);
    Both(p.armRaise, 60.0f + 60.0f * tuck);
    Both(p.elbow, 20.0f);
    p.torsoPitch = 10.0f * tuck;
    return p;
}

// Sitting on a slide, legs forward, leaning back.
Pose Transported(float t) {
    const float wobble = std::sin(TWO_PI * Fraction(t));
    Pose p;
    p.hipsLift = SEATED_DROP;
    Both(p.legPitch, -82.0f);
    Both(p.knee, 4.0f);
    p.torsoPitch = -18.0f;
    p.armRaise = {45.0f + 6.0f * wobble, 45.0f - 6.0f * wobble};
    Both(p.elbow, 25.0f);
    return p;
}

struct StateHashes {
    int idle, run, runCarrying, knockedDown, getUp, celebrate, lose, jump, transported;
};

// Hashed on the first call and kept, which leaves PoseOf with integer comparisons only. The
// initializers are positional and must stay in the order of the fields in StateHashes.
const StateHashes& Hashes() {
    static const StateHashes hashes = {
        engine::Animator::StringToHash(RAC::IDLE),        engine::Animator::StringToHash(RAC::RUN),
        engine::Animator::StringToHash(RAC::RUN_CARRYING), engine::Animator::StringToHash(RAC::KNOCKED_DOWN),
        engine::Animator::StringToHash(RAC::GET_UP),      engine::Animator::StringToHash(RAC::CELEBRATE),
        engine::Animator::StringToHash(RAC::LOSE),        engine::Animator::StringToHash(RAC::JUMP),
        engine::Animator::StringToHash(RAC::TRANSPORTED)};
    return hashes;
}

float Mix(float a, float b, float t) {
    return a + (b - a) * t;
}

std::array<float, 2> Mix(const std::array<float, 2>& a, const std::array<float, 2>& b, float t) {
    return {Mix(a[0], b[0], t), Mix(a[1], b[1], t)};
}

}  // namespace

// Blends the angles as plain numbers, so an arm raised 155 degrees comes down to 6 through 80.5.
// Each field is listed by hand; one added to Pose but not here would read as zero during every
// fade.
Pose Pose::Lerp(const Pose& a, const Pose& b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    Pose p;
    p.hipsLift = Mix(a.hipsLift, b.hipsLift, t);
    p.hipsPitch = Mix(a.hipsPitch, b.hipsPitch, t);
    p.torsoPitch = Mix(a.torsoPitch, b.torsoPitch, t);
    p.torsoYaw = Mix(a.torsoYaw, b.torsoYaw, t);
    p.headPitch = Mix(a.headPitch, b.headPitch, t);
    p.armPitch = Mix(a.armPitch, b.armPitch, t);
    p.armRaise = Mix(a.armRaise, b.armRaise, t);
    p.elbow = Mix(a.elbow, b.elbow, t);
    p.legPitch = Mix(a.legPitch, b.legPitch, t);
    p.knee = Mix(a.knee, b.knee, t);
    return p;
}

// The rest height of the hips matters only to the falls, which must end on the ground whatever the model.
Pose RacerPose::PoseOf(int stateHash, float normalizedTime) {
    // Equal to RacerFigure::HIPS_HEIGHT. The falls lower the hips by 0.86 - 0.16 = 0.70, which
    // ends at lying height only from that rest height, so the two values must change together.
    constexpr float STANDARD_HIPS = 0.86f;
    const StateHashes& h = Hashes();
    const float t = normalizedTime;
    if (stateHash == h.run) return Run(t);
    if (stateHash == h.runCarrying) return RunCarrying(t);
    if (stateHash == h.knockedDown) return KnockedDown(t, STANDARD_HIPS);
    if (stateHash == h.getUp) return GetUp(t, STANDARD_HIPS);
    if (stateHash == h.celebrate) return Celebrate(t);
    if (stateHash == h.lose) return Lose(t);
    if (stateHash == h.jump) return Jump(t);
    if (stateHash == h.transported) return Transported(t);
    return Idle(t);
}

void RacerPose::OnInitComponent() {
    ComponentBase::OnInitComponent();
    animator_ = GetComponent<engine::Animator>();
    // Has to read the hips before Apply moves them, or a pose's lift would be counted into the
    // rest position.
    if (engine::Transform* hips = joints[HIPS].Get()) hipsRest = hips->localPosition();
}

void RacerPose::LateUpdate() {
    // Comes first because it sets animator_; without that, ApplyFromAnimator returns and leaves
    // the joints as they are.
    InitComponent();
    ApplyFromAnimator();
}

void RacerPose::ApplyFromAnimator() {
    engine::Animator* animator = animator_.Get();
    if (!animator || animator->layerCount() == 0) return;
    const engine::AnimatorStateInfo current = animator->GetCurrentAnimatorStateInfo(0);
    Pose pose = PoseOf(current.shortNameHash, current.normalizedTime);
    if (animator->IsInTransition(0)) {
        const engine::AnimatorStateInfo next = animator->GetNextAnimatorStateInfo(0);
        pose = Pose::Lerp(pose, PoseOf(next.shortNameHash, next.normalizedTime), FadeWeight(next));
    } else {
        // Forgetting the target lets a later fade into the same state start from zero again.
        fadingTo_ = 0;
    }
    Apply(pose);
}

// The animator does not say how far a fade has come; every fade of the racers' controller takes the same
// time, so the time since the next state appeared tells it.
float RacerPose::FadeWeight(const engine::AnimatorStateInfo& next) {
    // A different target, including one that interrupts a running fade, restarts the clock. Each
    // call adds a frame's time, so call this once per frame; halfway through FADE the weight is
    // 0.5.
    if (next.fullPathHash != fadingTo_) {
        fadingTo_ = next.fullPathHash;
        fadeElapsed_ = 0.0f;
    }
    fadeElapsed_ += engine::Time::deltaTime();
    return std::clamp(fadeElapsed_ / RAC::FADE, 0.0f, 1.0f);
}

void RacerPose::Apply(const Pose& pose) {
    using engine::Quaternion;
    lastPose_ = pose;
    auto rotate = [this](Joint joint, float pitch, float yaw, float roll) {
        if (engine::Transform* tr = joints[joint].Get()) tr->SetLocalRotation(Quaternion::Euler(pitch, yaw, roll));
    };
    if (engine::Transform* hips = joints[HIPS].Get()) {
        hips->SetLocalPosition(hipsRest + engine::Vector3(0.0f, pose.hipsLift, 0.0f));
    }
    rotate(HIPS, pose.hipsPitch, 0.0f, 0.0f);
    rotate(TORSO, pose.torsoPitch, pose.torsoYaw, 0.0f);
    // Turns the head against the torso's yaw, so the face keeps pointing ahead while the shoulders
    // swing.
    rotate(HEAD, pose.headPitch, -pose.torsoYaw, 0.0f);
    // Raising an arm outwards turns the left one the other way about the forward axis from the right one.
    rotate(UPPER_ARM_L, pose.armPitch[0], 0.0f, -pose.armRaise[0]);
    rotate(UPPER_ARM_R, pose.armPitch[1], 0.0f, pose.armRaise[1]);
    // Elbows and knees are both stored as positive bends but fold opposite ways: a negative pitch
    // brings the forearm forwards, a positive one takes the shin backwards.
    rotate(LOWER_ARM_L, -pose.elbow[0], 0.0f, 0.0f);
    rotate(LOWER_ARM_R, -pose.elbow[1], 0.0f, 0.0f);
    rotate(UPPER_LEG_L, pose.legPitch[0], 0.0f, 0.0f);
    rotate(UPPER_LEG_R, pose.legPitch[1], 0.0f, 0.0f);
    rotate(LOWER_LEG_L, pose.knee[0], 0.0f, 0.0f);
    rotate(LOWER_LEG_R, pose.knee[1], 0.0f, 0.0f);
}

}  // namespace Stackfall
