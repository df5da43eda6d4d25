#pragma once

#include <string>

#include "engine/core/Cloneable.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "game/racers/PlayerCommanderBase.h"

namespace Stackfall {

class Bridge;

// The human's commander: the stick (or the keys that stand in for it) becomes a run direction relative to
// the camera the player looks through. On a bridge a direction close to straight up or down the bridge is
// taken as exactly that, so a thumb that wavers does not walk the racer off the side; the snap holds while
// the stick stays roughly where it was when the snap began.
class PlayerInputCommander : public engine::Cloneable<PlayerInputCommander, PlayerCommanderBase> {
public:
    static constexpr float rawAngleChangeThreshold = 35.0f;

    std::string horzAxisName = "Horizontal";
    std::string vertAxisName = "Vertical";
    float deadZone = 0.1f;
    float bridgeAngleMagnetIn = 15.0f;
    float bridgeAngleMagnetOutMargin = 10.0f;
    engine::Ref<Bridge> prevBridge;
    float joyTiltPrev = 0.0f;
    float joyRawAnglePrev = 0.0f;
    float bridgeStartJoyRawAngle = 0.0f;
    bool movingForwardOnTheBridge = false;
    bool wasSnappedToBridge = false;

    void OnUpdateControl() override;
    void OnFixedUpdateControl() override {}

    // One frame of steering from a stick reading in -1..1 on both axes; what OnUpdateControl does with the
    // axes it reads.
    void Steer(engine::Vector2 raw);

protected:
    void OnDisableComponent() override;

private:
    // The snapped direction when the stick points along the bridge closely enough, else the stick's own.
    float SnapToBridge(Bridge& onBridge, int step, float angle, float rawAngle, bool& snapped);
};

}  // namespace Stackfall
