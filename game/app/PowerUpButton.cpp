/*
 * Shows one power-up's stock and forwards presses to the action given to Init. SyncState with a
 * player looks up the quantity and passes it to the plain overload, which sets what is drawn.
 */
#include "game/app/PowerUpButton.h"

#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "game/data/GameConstants.h"
#include "game/racers/PlayerCharacter.h"

namespace Stackfall::UI {

void PowerUpButton::Init(Action onPressAction) {
    onPress = std::move(onPressAction);
    engine::Image* picture = image.Get();
    if (!picture) return;
    // An existing tweener is reused with its own settings, so a repeated Init adds no second one.
    // Only a new one is configured here.
    auto* tweener = picture->gameObject()->GetComponentInChildren<OrvexGameUtils::ScaleTweener>(true);
    if (!tweener) {
        tweener = picture->gameObject()->AddComponent<OrvexGameUtils::ScaleTweener>();
        tweener->mode = OrvexGameUtils::Tweening::TweeningMode::Bouncy;
        // Interface motion keeps going while the match is paused.
        tweener->fixedUpdate = false;
        tweener->useUnscaledDeltaTime = true;
    }
    scaleTweener = tweener;
}

void PowerUpButton::OnPress() {
    if (OrvexGameUtils::ScaleTweener* tweener = scaleTweener.Get()) tweener->TweenFromTo(PRESS_SCALE, 1.0f, BOUNCE_SECONDS);
    // Runs whatever the quantity is, even 0, so the action has to check the stock itself.
    if (onPress) onPress();
}

void PowerUpButton::SyncState(PlayerCharacter* player, PowerUpType type) {
    const int index = static_cast<int>(type);
    // The type is checked before the lookup; a missing player or a type out of range hides the
    // button.
    if (!player || index < 0 || index >= GameConstants::PowerUpTypeCount) {
        SyncState(0, false);
        return;
    }
    SyncState(player->GetPowerUpState(type).quantity(), true);
}

void PowerUpButton::SyncState(int newQuantity, bool visible) {
    gameObject()->SetActive(visible);
    quantity = newQuantity;
    // At 0 the button stays visible with the disabled sprite and no number.
    if (engine::Image* picture = image.Get()) picture->sprite = quantity >= 1 ? enabledSprite : disabledSprite;
    if (engine::Text* label = quantityLabel.Get()) {
        label->gameObject()->SetActive(quantity > 0);
        if (quantity > 0) label->SetText(std::to_string(quantity));
    }
}

}  // namespace Stackfall::UI
