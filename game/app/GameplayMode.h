#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Cloneable.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/input/TouchControlsRig.h"
#include "framework/AppState.h"
#include "framework/ads/AdManager.h"
#include "game/app/GameAppState.h"
#include "game/app/KillScreen.h"
#include "game/data/MapDefinition.h"
#include "game/data/PowerUpType.h"
#include "game/level/ILevelHost.h"
#include "game/racers/PlayerCommanderBase.h"

namespace Stackfall {

class AdOverlay;
class GameApp;
class Level;
class PlayerCharacter;
namespace UI {
class GameplayHUD;
class LevelStartScreen;
class PauseMenu;
class LossScreen;
class RespawnScreen;
class VictoryScreen;
}  // namespace UI

// The state that runs one match in a loaded level: it readies the level, shows the in-match interface, runs
// the match's screens below it, decides what follows a match and is the one way screens watch adverts. The
// level reports to it as its host.
class GameplayMode : public engine::Cloneable<GameplayMode, OrvexGameUtils::AppState>, public ILevelHost {
public:
    using Action = std::function<void()>;
    using LevelDescription = MapDefinition::LevelDescription;

    // Base of the screens that run directly below the gameplay mode: shown while they run.
    class SubState : public engine::Cloneable<SubState, GameAppState> {
    public:
        GameplayMode* gameplay() const;

    protected:
        void OnStartState(OrvexGameUtils::AppState* parentState) override;
        void OnExitState() override;

    private:
        engine::Ref<GameplayMode> gameplay_;
    };

    // What steers each racer the level builds instead of the usual pair (the stick for the human, the
    // computer for the others), e.g. the autopilot; def is none for the human. When it gives none, the
    // racer gets the usual commander.
    using CommanderFactory =
        std::function<PlayerCommanderBase*(PlayerCharacter* chara, const LevelDefinition::PlayerDefinition* def)>;

    GameplayMode() = default;
    // A copy keeps the editor settings; the running match's values and continuations stay.
    GameplayMode(const GameplayMode& other);

    std::string levelLabelFormat = "Level {0}";
    engine::Ref<UI::GameplayHUD> hud;
    engine::Ref<engine::TouchControlsRig> inputRig;
    engine::Ref<UI::KillScreen> killScreen;
    engine::Ref<UI::PauseMenu> pauseMenu;
    engine::Ref<UI::LevelStartScreen> levelStartScreen;
    engine::Ref<UI::VictoryScreen> victoryScreen;
    engine::Ref<UI::LossScreen> lossScreen;
    engine::Ref<UI::RespawnScreen> gameOverScreen;
    CommanderFactory commanderFactory;

    GameApp* game() const;
    const LevelDescription* levelDesc() const { return levelDesc_; }
    Level* level() const;
    PlayerCharacter* localPlayer() const;
    // The name of the level's scene this run started with; empty when none was loaded.
    const std::string& loadedScene() const { return loadedScene_; }
    bool IsLoadedSceneStillLoaded() const;

    void CustomStart(GameApp* app, Level* level, const LevelDescription* levelDesc);
    std::string GetCurLevelLabel() const;

    void EnterStartScreen();
    // The match runs with no screen over it: pausing from the start screen or the respawn offer would
    // leave the match with no way to begin or go on.
    bool CanPauseMatch() const;
    // Nothing unless the match can be paused.
    void ShowPauseMenu();
    void OnExitPauseMenu();
    // The coin screen over the paused match, without the touch controls; nothing without a coin screen or
    // unless the match can be paused. Its return is OnExitShop.
    void ShowCoinShop();
    // The shop on its power-ups page, the same way.
    void EnterGameplayShop(PowerUpType powerUpType);
    // Ends the shop or the coin screen, resumes the match and shows the touch controls.
    void OnExitShop();
    void ExitGameplay();
    void GetBackToMapScreen();
    void ShowResultScreen(bool win);
    void RestartLevel();
    void LoadNextLevel(OrvexGameUtils::AppState* parentState);
    void WatchRewardedVideoAd(SubState* subState, Action onSuccess, Action onFailure);
    void DisplayInterstitialAdIfNeeded(SubState* subState, Action onInterstitialEnd);
    void AddGameplayrAnalyticsParams();

    void PauseMatch();
    void ResumeMatch();

    // ILevelHost
    const LevelDescription* GetLevelDescription() const override { return levelDesc_; }
    GameDatabase* GetGameDatabase() const override;
    User* GetUser() const override;
    void AssignCommander(PlayerCharacter* chara, const LevelDefinition::PlayerDefinition* def) override;
    void SetLocalPlayer(PlayerCharacter* player) override;
    void OnPlayerDeath(PlayerCharacter* victim, PlayerCharacter* aggressor,
                       UI::KillScreen::KillMethod killMethod) override;
    void ShowGameOverScreen() override;
    void OnMatchEnd(PlayerCharacter* winner) override;

protected:
    void OnInitComponent() override;
    void OnStartState(OrvexGameUtils::AppState* parentState) override;
    void OnExitState() override;

private:
    void ViewAd(AdOverlay* overlay, SubState* subState, OrvexGameUtils::AdManager::AdType adType,
                void (GameplayMode::*onSuccess)(), void (GameplayMode::*onFailure)(), bool skipAllowed);
    void OnVideoAdCompleted();
    void RememberLoadedScene();
    void ShowInputRig(bool shown);
    // A screen over the frozen match hides the stick, and closing it brings both back.
    void OpenScreenOverMatch();
    void CloseScreenOverMatch();
    void ApplySoundSwitch();
    void SendMatchEnd(bool win);
    void OnVideoAdFailed();
    void OnInterstitialReturned();
    void OnInterstitialFailed();

    engine::Ref<GameApp> game_;
    const LevelDescription* levelDesc_ = nullptr;
    engine::Ref<Level> level_;
    engine::Ref<PlayerCharacter> localPlayer_;
    std::string loadedScene_;
    // A root object of that scene: it lives exactly as long as the scene stays loaded, even when a later
    // scene of the same name replaces it.
    engine::Ref<engine::GameObject> loadedSceneRoot_;
    engine::EventToken settingsToken_;
    Action onVideAdEnded_;
    Action onVideoAdFailure_;
    Action onInterstitialEnd_;
};

}  // namespace Stackfall
