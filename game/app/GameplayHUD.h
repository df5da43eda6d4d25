#pragma once

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/core/Cloneable.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "framework/ComponentBase.h"
#include "game/app/PlayerNamesOverlay.h"
#include "game/app/PowerUpButton.h"
#include "game/data/PowerUpType.h"

namespace Stackfall {

class GameplayMode;
class PlayerCharacter;

namespace UI {

// The in-match interface over the level: pause, the coin shop and one button per power-up of the human
// racer, plus the racers' name tags. While enabled it follows the racer's power-ups and the profile's stock
// of them, so charges picked up or bought show at once.
class GameplayHUD : public engine::Cloneable<GameplayHUD, OrvexGameUtils::ComponentBase> {
public:
    GameplayHUD() = default;
    // A copy keeps the editor settings, not the followed racer or its subscriptions.
    GameplayHUD(const GameplayHUD& other);

    engine::Ref<GameplayMode> gameplayMode;
    engine::Ref<PlayerNamesOverlay> playerNames;
    // The development menu's branch: hidden in a match.
    engine::Ref<engine::GameObject> debugMenu;
    engine::Ref<PowerUpButton> powerUpMagnet;
    engine::Ref<PowerUpButton> powerUpSpeed;
    engine::Ref<PowerUpButton> powerUpSuperPower;
    engine::Ref<PowerUpButton> powerUpBridgeGuard;
    std::shared_ptr<const engine::AudioClip> pauseSound;
    std::shared_ptr<const engine::AudioClip> shopSound;

    PlayerCharacter* player() const;

    void InitHUD(GameplayMode* gameplay);
    void InitForPlayer(PlayerCharacter* newPlayer);
    void ShowHUD(bool show);
    // Pause and the coin shop act only while the match runs with no screen over it.
    void OnPausePressed();
    void OnCoinShopPressed();
    void OnUseMagnet();
    void OnUseSpeed();
    void OnUseSuperPower();
    void OnUseBridgeGuard();
    void OnPowerUpButtonPressed(PowerUpType type);
    void RefreshPowerUps();
    void PlaySoundEffect(const std::shared_ptr<const engine::AudioClip>& clip);

protected:
    void OnInitComponent() override;
    void OnEnableComponent() override;
    void OnDisableComponent() override;
    void OnDestroyComponent() override;

private:
    // The racer's own event lives in the racer: once it is gone there is nothing to leave.
    void LeavePlayer();
    void LeaveUser();
    bool MatchTakesPresses() const;

    engine::Ref<PlayerCharacter> player_;
    engine::EventToken playerToken_;
    engine::EventToken userToken_;
};

}  // namespace UI
}  // namespace Stackfall
