#pragma once

#include <functional>
#include <memory>

#include "engine/core/Cloneable.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "framework/ComponentBase.h"
#include "framework/tweening/ScaleTweener.h"
#include "game/data/PowerUpType.h"

namespace Stackfall {

class PlayerCharacter;

namespace UI {

// One power-up of the human racer on the in-match interface: its picture lit while charges are left, the
// number of charges, and a bounce when pressed. What a press does is the interface's business.
class PowerUpButton : public engine::Cloneable<PowerUpButton, OrvexGameUtils::ComponentBase> {
public:
    using Action = std::function<void()>;

    static constexpr float PRESS_SCALE = 1.25f;
    static constexpr float BOUNCE_SECONDS = 0.35f;

    engine::Ref<engine::Button> button;
    PowerUpType powerUpType = PowerUpType::Power;
    engine::Ref<engine::Image> image;
    std::shared_ptr<const engine::Sprite> enabledSprite;
    std::shared_ptr<const engine::Sprite> disabledSprite;
    engine::Ref<engine::Text> quantityLabel;
    int quantity = 0;
    engine::Ref<OrvexGameUtils::ScaleTweener> scaleTweener;
    Action onPress;

    // Without an image there is nothing to bounce, so no tweener is made.
    void Init(Action onPressAction);
    void OnPress();
    // Hidden when the racer is absent or has no power-up of that type.
    void SyncState(PlayerCharacter* player, PowerUpType type);
    void SyncState(int newQuantity, bool visible);
};

}  // namespace UI
}  // namespace Stackfall
