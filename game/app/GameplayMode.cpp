#include "game/app/GameplayMode.h"

#include "engine/core/GameObject.h"
#include "game/app/GameApp.h"
#include "game/level/Level.h"
#include "game/racers/PlayerCharacter.h"

namespace Stackfall {

GameplayMode* GameplayMode::SubState::gameplay() const {
    return gameplay_.Get();
}

void GameplayMode::SubState::OnStartState(OrvexGameUtils::AppState* parentState) {
    GameAppState::OnStartState(parentState);
    gameplay_ = FindParentStateByType<GameplayMode>();
    gameObject()->SetActive(true);
}

void GameplayMode::SubState::OnExitState() {
    gameObject()->SetActive(false);
    GameAppState::OnExitState();
}

GameplayMode::GameplayMode(const GameplayMode& other)
    : engine::Cloneable<GameplayMode, OrvexGameUtils::AppState>(other),
      ILevelHost(other),
      levelLabelFormat(other.levelLabelFormat),
      inputRig(other.inputRig),
      levelStartScreen(other.levelStartScreen),
      victoryScreen(other.victoryScreen),
      lossScreen(other.lossScreen),
      gameOverScreen(other.gameOverScreen) {}

GameApp* GameplayMode::game() const { return game_.Get(); }
Level* GameplayMode::level() const { return level_.Get(); }
PlayerCharacter* GameplayMode::localPlayer() const { return localPlayer_.Get(); }
void GameplayMode::CustomStart(GameApp* app, Level* level, const LevelDescription* levelDesc) {}
std::string GameplayMode::GetCurLevelLabel() const { return ""; }
void GameplayMode::EnterStartScreen() {}
void GameplayMode::ShowPauseMenu() {}
void GameplayMode::OnExitPauseMenu() {}
void GameplayMode::ShowCoinShop() {}
void GameplayMode::EnterGameplayShop(int) {}
void GameplayMode::OnExitShop() {}
void GameplayMode::ExitGameplay() {}
void GameplayMode::GetBackToMapScreen() {}
void GameplayMode::ShowResultScreen(bool) {}
void GameplayMode::RestartLevel() {}
void GameplayMode::LoadNextLevel(OrvexGameUtils::AppState*) {}
void GameplayMode::WatchRewardedVideoAd(SubState*, Action, Action) {}
void GameplayMode::DisplayInterstitialAdIfNeeded(SubState*, Action) {}
void GameplayMode::AddGameplayrAnalyticsParams() {}
void GameplayMode::PauseMatch() {}
void GameplayMode::ResumeMatch() {}
GameDatabase* GameplayMode::GetGameDatabase() const { return nullptr; }
User* GameplayMode::GetUser() const { return nullptr; }
void GameplayMode::AssignCommander(PlayerCharacter*, const LevelDefinition::PlayerDefinition*) {}
void GameplayMode::SetLocalPlayer(PlayerCharacter*) {}
void GameplayMode::OnPlayerDeath(PlayerCharacter*, PlayerCharacter*, UI::KillScreen::KillMethod) {}
void GameplayMode::ShowGameOverScreen() {}
void GameplayMode::OnMatchEnd(PlayerCharacter*) {}
void GameplayMode::OnStartState(OrvexGameUtils::AppState* parentState) { AppState::OnStartState(parentState); }
void GameplayMode::OnExitState() { AppState::OnExitState(); }
void GameplayMode::OnVideoAdCompleted() {}
void GameplayMode::OnVideoAdFailed() {}
void GameplayMode::OnInterstitialReturned() {}
void GameplayMode::OnInterstitialFailed() {}

}  // namespace Stackfall
