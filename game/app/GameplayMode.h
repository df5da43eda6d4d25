#pragma once

#include <functional>
#include <string>

#include "engine/core/Cloneable.h"
#include "engine/core/Ref.h"
#include "engine/input/TouchControlsRig.h"
#include "framework/AppState.h"
#include "game/app/GameAppState.h"
#include "game/app/KillScreen.h"
#include "game/data/MapDefinition.h"
#include "game/level/ILevelHost.h"

namespace Stackfall {

class GameApp;
class Level;
class PlayerCharacter;
namespace UI {
class LevelStartScreen;
class LossScreen;
class RespawnScreen;
class VictoryScreen;
}  // namespace UI

// The state that runs one match in a loaded level: it readies the level, runs the match's screens below it,
// decides what follows a match and is the one way screens watch adverts. The level reports to it as its
// host. The in-match interface, the kill report, the pause menu and the shop join later; until then the
// steps that would use them do nothing.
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

    GameplayMode() = default;
    // A copy keeps the editor settings; the running match's values and continuations stay.
    GameplayMode(const GameplayMode& other);

    std::string levelLabelFormat = "Level {0}";
    engine::Ref<engine::TouchControlsRig> inputRig;
    engine::Ref<UI::LevelStartScreen> levelStartScreen;
    engine::Ref<UI::VictoryScreen> victoryScreen;
    engine::Ref<UI::LossScreen> lossScreen;
    engine::Ref<UI::RespawnScreen> gameOverScreen;

    GameApp* game() const;
    const LevelDescription* levelDesc() const { return levelDesc_; }
    Level* level() const;
    PlayerCharacter* localPlayer() const;
    // The name of the level's scene while this mode holds it loaded; empty otherwise.
    const std::string& loadedScene() const { return loadedScene_; }

    void CustomStart(GameApp* app, Level* level, const LevelDescription* levelDesc);
    std::string GetCurLevelLabel() const;

    void EnterStartScreen();
    void ShowPauseMenu();
    void OnExitPauseMenu();
    // Opens no screen while there is no coin screen to open.
    void ShowCoinShop();
    void EnterGameplayShop(int powerUpType);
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
    void OnStartState(OrvexGameUtils::AppState* parentState) override;
    void OnExitState() override;

private:
    void OnVideoAdCompleted();
    void OnVideoAdFailed();
    void OnInterstitialReturned();
    void OnInterstitialFailed();

    engine::Ref<GameApp> game_;
    const LevelDescription* levelDesc_ = nullptr;
    engine::Ref<Level> level_;
    engine::Ref<PlayerCharacter> localPlayer_;
    std::string loadedScene_;
    Action onVideAdEnded_;
    Action onVideoAdFailure_;
    Action onInterstitialEnd_;
};

}  // namespace Stackfall
