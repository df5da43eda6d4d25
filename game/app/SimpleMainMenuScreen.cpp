/*
 * Looks up the root and the main menu among the parent states at each start, so game() and
 * mainMenu() give null until the first one. The scene object goes on last at start and off first
 * at exit.
 */
#include "game/app/SimpleMainMenuScreen.h"

#include "game/app/GameApp.h"
#include "game/app/MainMenu.h"

namespace Stackfall::UI {

GameApp* SimpleMainMenuScreen::game() const {
    return game_.Get();
}

MainMenu* SimpleMainMenuScreen::mainMenu() const {
    return mainMenu_.Get();
}

void SimpleMainMenuScreen::OnStartState(OrvexGameUtils::AppState* parentState) {
    OrvexGameUtils::AppState::OnStartState(parentState);
    game_ = FindParentStateByType<GameApp>();
    mainMenu_ = FindParentStateByType<MainMenu>();
    if (autoDisableGameObject()) gameObject()->SetActive(true);
}

void SimpleMainMenuScreen::OnExitState() {
    if (autoDisableGameObject()) gameObject()->SetActive(false);
    OrvexGameUtils::AppState::OnExitState();
}

}  // namespace Stackfall::UI
