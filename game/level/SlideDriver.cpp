/*
 * Carries one racer along the station's spline. OnStartTransport projects the racer onto the path
 * and sets the first speed, distance and sideways offset. OnFixedUpdate then advances the distance
 * and PlaceAt turns it into a position, with the racer following as a child of the sled. At the
 * end of the path it calls the racer's EnterFreeRun; OnEndTransport stops the ride's effects
 * before the base class lets the racer go.
 */
#include "game/level/SlideDriver.h"

#include <algorithm>

#include "engine/animation/Animator.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "game/level/PlayerTransporter.h"
#include "game/racers/PlayerCharacter.h"
#include "game/racers/PlayerCommanderBase.h"

namespace Stackfall {

using engine::Mathf;
using engine::Vector3;

void SlideDriver::OnInitComponent() {
    PlayerTransporterDriver::OnInitComponent();
    if (!scaleTweener) scaleTweener = GetComponentInChildren<OrvexGameUtils::ScaleTweener>(true);
}

bool SlideDriver::CanStart(PlayerCharacter* rider) {
    const PlayerTransporter* owner = transporter.Get();
    // A station without a spline takes nobody, since the whole ride is measured along it.
    return PlayerTransporterDriver::CanStart(rider) && owner && owner->spline;
}

void SlideDriver::GrowIn() {
    if (OrvexGameUtils::ScaleTweener* tweener = scaleTweener.Get()) tweener->TweenFromTo(0.0f, 1.0f);
}

void SlideDriver::OnLevelReset() {
    PlayerTransporterDriver::OnLevelReset();
    onReset.Raise();
    GrowIn();
}

void SlideDriver::PlaceAt(float dist) {
    const engine::BezierPath* path = spline.Get();
    // The offset follows the path object's own right axis, so it keeps one direction through
    // bends.
    const Vector3 side = path->transform()->TransformDirection(Vector3::right()) * xOffset;
    transform()->SetPosition(path->GetPointAtDistance(dist) + side);
}

void SlideDriver::OnStartTransport(PlayerCharacter* rider) {
    player = rider;
    PlayerTransporter* owner = transporter.Get();
    spline = owner ? owner->spline.Get() : nullptr;
    engine::BezierPath* path = spline.Get();
    if (!rider || !path) return;
    startPos = rider->GetWorldPos();
    commander = rider->commander.Get();

    const OrvexGameUtils::CharaController* cc = rider->charaController.Get();
    const Vector3 v = owner->transform()->InverseTransformDirection(cc ? cc->effectiveVel() : Vector3::zero());
    vel = Vector3(0.0f, v.y, v.z);
    // Motion towards negative z in station space counts as entry speed, with a tenth of slideSpeed
    // as the least. For a slideSpeed of 10, a v.z of -6 starts at 6, and a v.z of 3 starts at 1.
    curSpeed = std::max(-v.z, 0.1f * slideSpeed);

    fullDist = path->length();
    distance = path->GetClosestDistance(startPos);
    const Vector3 onPath = path->GetPointAtDistance(distance);
    const engine::Transform* pathTr = path->transform();
    // The sideways gap between the racer and the nearest path point, in path space: 1.5 against
    // 1.0 gives 0.5.
    xOffset = pathTr->InverseTransformPoint(startPos).x - pathTr->InverseTransformPoint(onPath).x;

    if (engine::Animator* anim = rider->animator.Get()) anim->SetTrigger(rider->hashSliding);
    if (OrvexGameUtils::CharaController* control = rider->charaController.Get()) {
        control->SetConstUp(false);
        control->SetKinematicMode(true, false);
        control->SetFlyMode(true);
    }
    // The sled moves before the racer is attached, so this move does not drag the racer along.
    PlaceAt(distance);
    rider->SetParent(transform());

    onStart.Raise();
    if (engine::ParticleSystem* particles = slideParticles.Get()) {
        particles->Stop(true, true);
        particles->Play();
    }
    if (engine::AudioSource* source = soundSource.Get()) {
        source->Stop();
        source->SetVolume(rider->isLocalPlayer ? 1.0f : 0.5f);
        if (slideSound) {
            source->clip = slideSound;
            source->loop = true;
            // Needs the clip set first, because it returns early unless the source holds
            // slideSound.
            UpdateSlideSound();
            source->Play();
        }
    }
}

void SlideDriver::OnFixedUpdate() {
    PlayerCharacter* rider = player.Get();
    engine::BezierPath* path = spline.Get();
    if (!rider || !path) return;
    const float dt = engine::Time::fixedDeltaTime();
    const float step = std::max(accel, 0.0f) * dt;
    // Nears slideSpeed from either side by at most one step and without overshooting: with accel 2
    // and a dt of 0.02, a speed of 6 on the way to 10 becomes 6.04.
    curSpeed += Mathf::Clamp(slideSpeed - curSpeed, -step, step);
    distance += curSpeed * dt;
    if (distance >= fullDist) {
        rider->EnterFreeRun();
        // The ride may be over after that call, and placing the sled now would pull it off its
        // rest pose.
        return;
    }
    distance = Mathf::Clamp(distance, 0.0f, fullDist);
    PlaceAt(distance);
    const Vector3 along = path->GetDirectionAtDistance(distance);
    // A zero direction gives no heading, so the sled keeps its last rotation.
    if (along.sqrMagnitude() > 0.0f) transform()->SetRotation(engine::Quaternion::LookRotation(along));
    UpdateSlideSound();
}

void SlideDriver::UpdateSlideSound() {
    engine::AudioSource* source = soundSource.Get();
    if (!source || !slideSound || source->clip != slideSound) return;
    const float relative = nominalSlideSpeed > 0.0f ? curSpeed / nominalSlideSpeed : 1.0f;
    // At 1.5 times the nominal speed and a pitch scale of 0.4, this is 1 + 0.4 * 0.5 = 1.2 before
    // the limits apply.
    const float pitch = Mathf::Clamp(1.0f + slideSoundPitchScale * (relative - 1.0f), slideSoundMinPitch,
                                     slideSoundMaxPitch);
    if (pitch != source->pitch) source->pitch = pitch;
    float volume = slideSoundMaxVolSpeed > 0.0f ? Mathf::Clamp01(curSpeed / slideSoundMaxVolSpeed) : 1.0f;
    const PlayerCharacter* rider = player.Get();
    // Keeps the half volume that OnStartTransport gave the rides of other racers.
    if (rider && !rider->isLocalPlayer) volume *= 0.5f;
    if (volume != source->volume()) source->SetVolume(volume);
}

void SlideDriver::OnEndTransport() {
    // A sled with nobody on it has no ride to end: no second end event, no second end sound.
    PlayerCharacter* rider = player.Get();
    if (!rider) {
        AssumeInitialPose();
        return;
    }
    onEnd.Raise();
    if (engine::ParticleSystem* particles = slideParticles.Get()) particles->Stop();
    GrowIn();
    if (engine::AudioSource* source = soundSource.Get()) {
        source->Stop();
        if (slideEndSound) {
            source->clip = slideEndSound;
            source->loop = false;
            source->pitch = 1.0f;
            source->Play();
        }
    }
    // Clears player, so a second call takes the early return above.
    PlayerTransporterDriver::OnEndTransport();
}

}  // namespace Stackfall
