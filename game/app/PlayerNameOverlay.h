#pragma once

#include "engine/core/Cloneable.h"
#include "engine/core/Ref.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/ComponentBase.h"
#include "framework/tweening/UniversalText.h"
#include "game/app/PlayerStateIndicator.h"

namespace engine {
class Camera;
}

namespace Stackfall {

class PlayerCharacter;

namespace UI {

// The name tag that floats above one racer, with the timers of its running effects. Tags near the screen's
// sides lean inwards, so a name at the edge stays readable. Placing a tag each frame writes no text.
class PlayerNameOverlay : public engine::Cloneable<PlayerNameOverlay, OrvexGameUtils::ComponentBase> {
public:
    // Height of the tag's point above the racer's origin, in the racer's own space.
    static constexpr float HEAD_HEIGHT = 2.0f;

    engine::Ref<engine::RectTransform> rectTr;
    engine::Ref<engine::Canvas> canvas;
    float rotationScrennRelativeMargin = 0.2f;
    float maxRotation = 45.0f;
    engine::Ref<PlayerStateIndicator> magnetIndicator;
    engine::Ref<PlayerStateIndicator> powerIndicator;
    engine::Ref<PlayerStateIndicator> speedIndicator;
    engine::Ref<PlayerStateIndicator> lockIndicator;
    engine::Ref<PlayerStateIndicator> slowDownIndicator;
    engine::Ref<engine::Text> nameLabel;
    engine::Ref<OrvexGameUtils::UniversalText> proNameLabel;

    PlayerCharacter* player() const;

    void Init(PlayerCharacter* newPlayer);
    void UpdateOverlay();
    // Degrees about the screen's depth axis for a tag at viewport x; clamps the stored margin as it reads it.
    float TiltFor(float vx);

private:
    engine::RectTransform* RectTr();
    // The tag's point lies behind the camera: projecting it would mirror it onto the screen.
    bool Place(const engine::Camera& cam, PlayerCharacter& racer, float& outViewportX);
    void SyncIndicators(const PlayerCharacter& racer);
    void SetShown(bool shown);

    engine::Ref<PlayerCharacter> player_;
};

}  // namespace UI
}  // namespace Stackfall
