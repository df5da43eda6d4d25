/*
 * Joins the match interface to the human racer: presses on the power-up buttons start a power-up
 * or open the shop, and change events from the racer and the profile redraw the buttons. Both
 * subscriptions are dropped on disabling, so enabling subscribes again and refreshes at once to
 * catch up on what was missed. InitHUD takes the racer from the level, and InitForPlayer can later
 * swap it for another. Sounds and both shops are reached through the gameplay mode.
 */
#include "game/app/GameplayHUD.h"

#include "game/app/GameApp.h"
#include "game/app/GameplayMode.h"
#include "game/data/GameConstants.h"
#include "game/data/User.h"
#include "game/level/Level.h"
#include "game/racers/PlayerCharacter.h"

namespace Stackfall::UI {

GameplayHUD::GameplayHUD(const GameplayHUD& other)
    : engine::Cloneable<GameplayHUD, OrvexGameUtils::ComponentBase>(other),
      gameplayMode(other.gameplayMode),
      playerNames(other.playerNames),
      debugMenu(other.debugMenu),
      powerUpMagnet(other.powerUpMagnet),
      powerUpSpeed(other.powerUpSpeed),
      powerUpSuperPower(other.powerUpSuperPower),
      powerUpBridgeGuard(other.powerUpBridgeGuard),
      pauseSound(other.pauseSound),
      shopSound(other.shopSound) {}

PlayerCharacter* GameplayHUD::player() const { return player_.Get(); }

void GameplayHUD::OnInitComponent() {
    ComponentBase::OnInitComponent();
    engine::Ref<GameplayHUD> self(this);
    // Binds a button to one of the member functions below. The stored callback copies the Ref and
    // resolves it on each press, because the button may outlive this interface; give itself may
    // hold self by reference, as it runs only inside this method.
    const auto give = [&self](const engine::Ref<PowerUpButton>& button, void (GameplayHUD::*use)()) {
        if (PowerUpButton* b = button.Get()) {
            b->Init([self, use] {
                if (GameplayHUD* hud = self.Get()) (hud->*use)();
            });
        }
    };
    give(powerUpMagnet, &GameplayHUD::OnUseMagnet);
    give(powerUpSpeed, &GameplayHUD::OnUseSpeed);
    give(powerUpSuperPower, &GameplayHUD::OnUseSuperPower);
    give(powerUpBridgeGuard, &GameplayHUD::OnUseBridgeGuard);
}

void GameplayHUD::OnEnableComponent() {
    engine::Ref<GameplayHUD> self(this);
    const auto refresh = [self] {
        if (GameplayHUD* hud = self.Get()) hud->RefreshPowerUps();
    };
    // The token test keeps a repeated enable from subscribing twice, which would refresh the
    // buttons twice for one change.
    if (!userToken_.IsSet()) userToken_ = User::onPowerUpsChanged.Subscribe(refresh);
    // The racer's event was left when the interface went away; it follows the racer again.
    if (PlayerCharacter* racer = player_.Get(); racer && !playerToken_.IsSet()) {
        playerToken_ = racer->onPowerUpsChanged.Subscribe(refresh);
    }
    RefreshPowerUps();
}

void GameplayHUD::OnDisableComponent() {
    LeaveUser();
    LeavePlayer();
}

void GameplayHUD::OnDestroyComponent() {
    LeaveUser();
    LeavePlayer();
}

void GameplayHUD::LeaveUser() { User::onPowerUpsChanged.Unsubscribe(userToken_); }

void GameplayHUD::LeavePlayer() {
    if (PlayerCharacter* racer = player_.Get()) {
        racer->onPowerUpsChanged.Unsubscribe(playerToken_);
    }
    // Cleared even when the racer is already gone. A token left set would make OnEnableComponent
    // believe it still follows a racer, and the next one would never be subscribed to.
    playerToken_ = {};
}

void GameplayHUD::InitHUD(GameplayMode* gameplay) {
    InitComponent();
    gameplayMode = gameplay;
    if (gameplay && gameplay->game()) {
        Level* level = gameplay->level();
        InitForPlayer(level ? level->localPlayer.Get() : nullptr);
        if (PlayerNamesOverlay* names = playerNames.Get()) names->InitGameplayMode(gameplay);
    }
    if (engine::GameObject* menu = debugMenu.Get()) menu->SetActive(false);
}

void GameplayHUD::InitForPlayer(PlayerCharacter* newPlayer) {
    InitComponent();
    // The old racer must be left before player_ changes, because LeavePlayer reaches the event
    // through player_. A null new racer is accepted and simply leaves the buttons in their empty
    // state.
    LeavePlayer();
    player_ = newPlayer;
    // Followed only while the interface shows; enabling it subscribes again.
    if (newPlayer && isActiveAndEnabled()) {
        engine::Ref<GameplayHUD> self(this);
        playerToken_ = newPlayer->onPowerUpsChanged.Subscribe([self] {
            if (GameplayHUD* hud = self.Get()) hud->RefreshPowerUps();
        });
    }
    RefreshPowerUps();
}

void GameplayHUD::ShowHUD(bool show) { gameObject()->SetActive(show); }

void GameplayHUD::RefreshPowerUps() {
    PlayerCharacter* racer = player_.Get();
    // A dead racer is treated like a missing one: its charges are not read, in line with
    // OnPowerUpButtonPressed, which ignores presses in both cases.
    if (!racer || racer->isDead) {
        for (const engine::Ref<PowerUpButton>* button :
             {&powerUpBridgeGuard, &powerUpMagnet, &powerUpSpeed, &powerUpSuperPower}) {
            if (PowerUpButton* b = button->Get()) b->SyncState(0, true);
        }
        return;
    }
    for (const engine::Ref<PowerUpButton>* button :
         {&powerUpBridgeGuard, &powerUpMagnet, &powerUpSpeed, &powerUpSuperPower}) {
        if (PowerUpButton* b = button->Get()) b->SyncState(racer, b->powerUpType);
    }
}

// A true answer also proves that gameplayMode is set, so the pause and coin shop handlers use it
// without a test of their own.
bool GameplayHUD::MatchTakesPresses() const {
    const GameplayMode* mode = gameplayMode.Get();
    return mode && mode->CanPauseMatch();
}

void GameplayHUD::OnPausePressed() {
    if (!MatchTakesPresses()) return;
    PlaySoundEffect(pauseSound);
    gameplayMode->ShowPauseMenu();
}

void GameplayHUD::OnCoinShopPressed() {
    if (!MatchTakesPresses()) return;
    gameplayMode->ShowCoinShop();
}

void GameplayHUD::OnUseMagnet() { OnPowerUpButtonPressed(PowerUpType::Magnet); }
void GameplayHUD::OnUseSpeed() { OnPowerUpButtonPressed(PowerUpType::Speed); }
void GameplayHUD::OnUseSuperPower() { OnPowerUpButtonPressed(PowerUpType::Power); }
void GameplayHUD::OnUseBridgeGuard() { OnPowerUpButtonPressed(PowerUpType::Lock); }

void GameplayHUD::OnPowerUpButtonPressed(PowerUpType type) {
    PlayerCharacter* racer = player_.Get();
    if (!racer || racer->isDead) return;
    Level* level = racer->level.Get();
    if (!level || !level->matchInProgress) return;
    const int index = static_cast<int>(type);
    // The type must lie between 0 and PowerUpTypeCount - 1 before the racer is asked for its
    // state.
    if (index < 0 || index >= GameConstants::PowerUpTypeCount) return;
    PowerUpState& state = racer->GetPowerUpState(type);
    GameplayMode* mode = gameplayMode.Get();
    // With nothing active and no stock left, the press leads to the shop. For example, quantity 0
    // and inactive opens it, while quantity 0 with the effect still running goes on to
    // CanBeActivated.
    if (!state.active && state.quantity() <= 0) {
        if (!mode) return;
        PlaySoundEffect(shopSound);
        mode->EnterGameplayShop(type);
        return;
    }
    if (!state.CanBeActivated()) return;
    state.Start();
    // Refreshed by hand, so the buttons show the start at once without relying on the racer's
    // event.
    RefreshPowerUps();
}

void GameplayHUD::PlaySoundEffect(const std::shared_ptr<const engine::AudioClip>& clip) {
    GameplayMode* mode = gameplayMode.Get();
    if (!mode) return;
    // Played through the application root, so that the profile's sound switch applies to these
    // clips as well.
    if (GameApp* app = mode->game()) app->PlaySystemSoundEffect(clip);
}

}  // namespace Stackfall::UI
