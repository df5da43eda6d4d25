/*
 * Turns the stick reading into a run command for the linked racer. The camera-relative tilt gives
 * direction and power, and on a bridge the direction may first be replaced by the bridge's own
 * axis. Each steered frame leaves its raw angle, raw tilt, bridge and snap result behind, and the
 * next frame's snap decision depends on them.
 */
#include "game/racers/PlayerInputCommander.h"

#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "framework/math/CameraUtils.h"
#include "framework/math/MathUtils.h"
#include "game/level/Bridge.h"
#include "game/level/Level.h"
#include "game/racers/PlayerCharacter.h"

namespace Stackfall {
namespace {

// Below this the camera-relative tilt is no push at all.
constexpr float MIN_TILT = 0.01f;

engine::Quaternion MainCameraRotation() {
    const engine::Camera* camera = engine::Camera::main();
    return camera ? camera->transform()->rotation() : engine::Quaternion::identity();
}

}  // namespace

void PlayerInputCommander::OnUpdateControl() {
    engine::Vector2 raw(0.0f, 0.0f);
    if (!horzAxisName.empty() && !vertAxisName.empty()) {
        raw = engine::Vector2(engine::Input::GetAxisRaw(horzAxisName), engine::Input::GetAxisRaw(vertAxisName));
    }
    Steer(raw);
}

void PlayerInputCommander::Steer(engine::Vector2 raw) {
    PlayerCharacter* chara = player.Get();
    if (!isActiveAndEnabled() || !chara) return;
    // Before the start and after the end the racer keeps its last command.
    if (const Level* level = chara->level.Get(); level && !level->matchInProgress) return;

    const engine::Vector2 rawAngleTilt = OrvexGameUtils::MathUtils::GetJoyAngleAndTilt(raw, joyRawAnglePrev, deadZone);
    const float rawAngle = rawAngleTilt.x;
    const float rawTilt = rawAngleTilt.y;
    float tilt = 0.0f;
    float angle = OrvexGameUtils::CameraUtils::GetJoyAngleAndTilt(MainCameraRotation(), raw,
                                                                  OrvexGameUtils::WorldPlane::XZ, tilt);
    tilt = engine::Mathf::Clamp01(tilt);
    if (tilt <= MIN_TILT) tilt = 0.0f;

    bool snapped = false;
    Bridge* onBridge = chara->bridge.Get();
    // With no push the snap is skipped and the flag stays false, so letting go of the stick ends
    // it.
    if (onBridge && tilt > 0.0f) angle = SnapToBridge(*onBridge, chara->bridgeStep, angle, rawAngle, snapped);
    chara->MoveInDirection(angle, tilt);

    // Stored only now, because SnapToBridge compares this frame with the values of the last one.
    wasSnappedToBridge = snapped;
    prevBridge = onBridge;
    joyTiltPrev = rawTilt;
    joyRawAnglePrev = rawAngle;
}

float PlayerInputCommander::SnapToBridge(Bridge& onBridge, int step, float angle, float rawAngle, bool& snapped) {
    using OrvexGameUtils::MathUtils;
    const float axis = onBridge.GetStepWorldAngle(step);
    // The raw angle is measured from where the snap began, not from the last frame: a snap begun
    // at 10 degrees holds up to 44 and is weighed again from 45.
    const bool recheck = &onBridge != prevBridge.Get() || joyTiltPrev <= deadZone ||
                         MathUtils::AngleAbsDelta(rawAngle, bridgeStartJoyRawAngle) >= rawAngleChangeThreshold;
    if (!recheck && wasSnappedToBridge) {
        snapped = true;
        return movingForwardOnTheBridge ? axis : axis + 180.0f;
    }
    const float d = MathUtils::AngleAbsDelta(angle, axis);
    // Picks the nearer way along the bridge. With the axis at 0 and the stick at 160, d is 160, so
    // dir is 180 and d2 is 20: inside the 25 of a fresh snap, outside the 15 of a re-check.
    const float dir = d <= 90.0f ? axis : axis + 180.0f;
    const float d2 = MathUtils::AngleAbsDelta(angle, dir);
    // Once snapped, a re-check holds on only within the narrower angle, so the snap lets go readily.
    const bool keepNarrow = recheck && wasSnappedToBridge;
    const float limit = keepNarrow ? bridgeAngleMagnetIn : bridgeAngleMagnetIn + bridgeAngleMagnetOutMargin;
    if (d2 > limit) return angle;
    snapped = true;
    movingForwardOnTheBridge = d <= 90.0f;
    if (!wasSnappedToBridge) bridgeStartJoyRawAngle = rawAngle;
    return dir;
}

// The mend of an unlinked commander: with no racer there is nobody to stop.
void PlayerInputCommander::OnDisableComponent() {
    // Steer does nothing while disabled, so without this the racer would keep its last command.
    if (PlayerCharacter* chara = player.Get()) chara->StopMoving();
    prevBridge = nullptr;
    joyTiltPrev = 0.0f;
    joyRawAnglePrev = 0.0f;
    PlayerCommanderBase::OnDisableComponent();
}

}  // namespace Stackfall
