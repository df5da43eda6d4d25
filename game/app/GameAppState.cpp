/*
 * Finds the application root for a screen: by a search up the scene at set-up, then through the
 * parent states on each start, which replaces the earlier answer.
 */
#include "game/app/GameAppState.h"

#include "game/app/GameApp.h"

namespace Stackfall {

GameApp* GameAppState::game() const {
    return game_.Get();
}

void GameAppState::SetGame(GameApp* app) {
    game_ = app;
}

void GameAppState::OnInitComponent() {
    OrvexGameUtils::AppState::OnInitComponent();
    if (!game_) game_ = GetComponentInParent<GameApp>(true);
}

void GameAppState::OnStartState(OrvexGameUtils::AppState* parentState) {
    OrvexGameUtils::AppState::OnStartState(parentState);
    game_ = FindParentStateByType<GameApp>();
}

}  // namespace Stackfall
