/*
 * Runs the pause card through its opening, closing and settings detour. Resume goes through Close
 * and, after the slide, FinishClose; Settings slides the card away, starts the settings screen as
 * a sub state and brings the card back in HideSettings. Steps that wait for a tween or for the
 * settings screen are wrapped by Later. The button handlers first ask TakesPresses, which combines
 * closing_, enteringSettings_ and the sub state.
 */
#include "game/app/PauseMenu.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/math/Vector3.h"
#include "framework/GameObjectUtils.h"
#include "game/app/GameApp.h"
#include "game/app/GameplayMode.h"
#include "game/app/SettingsScreen.h"

namespace Stackfall::UI {

using OrvexGameUtils::GameObjectUtils;

namespace {
constexpr engine::Vector3 SHOWN = {0.0f, 0.0f, 0.0f};
constexpr engine::Vector3 BELOW = {0.0f, -1.0f, 0.0f};
}  // namespace

// Leaves out onReturn, _onClose, gameplayMode and both flags, which start at their defaults. A new
// editor setting must be listed here to survive copying.
PauseMenu::PauseMenu(const PauseMenu& other)
    : engine::Cloneable<PauseMenu, GameAppState>(other),
      gradientTweener(other.gradientTweener),
      panelTweener(other.panelTweener),
      autoClose(other.autoClose),
      settingsScreen(other.settingsScreen) {}

void PauseMenu::CustomStart(OrvexGameUtils::AppState* parentState, Action onReturnAction) {
    onReturn = std::move(onReturnAction);
    StartAsSubOrStandalone(this, parentState);
}

void PauseMenu::OnInitComponent() {
    GameAppState::OnInitComponent();
    if (gradientTweener) gradientTweener->InitComponent();
    if (panelTweener) panelTweener->InitComponent();
    GameObjectUtils::SetGameObjectActive(settingsScreen.Get(), false);
}

void PauseMenu::OnStartState(OrvexGameUtils::AppState* parentState) {
    GameAppState::OnStartState(parentState);
    InitComponent();
    // The flags and the pending action belong to one showing; left over from the last one, they
    // would block the buttons or run an old action.
    closing_ = false;
    enteringSettings_ = false;
    _onClose = nullptr;
    gameplayMode = FindParentStateByType<GameplayMode>();
    gameObject()->SetActive(true);
    if (gradientTweener) gradientTweener->TweenAlphaFromTo(0.0f, 1.0f);
    if (panelTweener) panelTweener->TweenFromTo(BELOW, SHOWN);
    GameObjectUtils::SetGameObjectActive(settingsScreen.Get(), false);
}

void PauseMenu::OnExitState() {
    GameAppState::OnExitState();
    gameObject()->SetActive(false);
}

void PauseMenu::OnResumePressed() {
    if (!TakesPresses()) return;
    if (GameApp* app = game()) app->PlayCancelSound();
    // Passes a copy, so onReturn stays stored until the next CustomStart.
    Close(onReturn);
}

void PauseMenu::OnSettingsPressed() {
    if (!TakesPresses()) return;
    if (GameApp* app = game()) app->PlayConfirmSound();
    EnterSettings();
}

void PauseMenu::OnExitPressed() {
    if (!TakesPresses()) return;
    // Set here because the ExitGameplay path does not go through Close, and a second press must
    // still be refused.
    closing_ = true;
    if (GameApp* app = game()) app->PlayConfirmSound();
    if (GameplayMode* mode = gameplayMode.Get()) {
        mode->ExitGameplay();
    } else {
        Close(nullptr);
    }
}

void PauseMenu::Close(Action onClose) {
    closing_ = true;
    // Kept in a field across the slide, since Later wraps only operations without arguments.
    _onClose = std::move(onClose);
    if (gradientTweener) gradientTweener->TweenAlphaTo(0.0f);
    if (OrvexGameUtils::PanelTweener* panel = panelTweener.Get()) {
        panel->TweenTo(BELOW, Later(&PauseMenu::FinishClose));
    } else {
        FinishClose();
    }
}

void PauseMenu::FinishClose() {
    // Taken out first: ending the menu must not drop it, and the action may open the menu again.
    Action onClose = std::move(_onClose);
    _onClose = nullptr;
    // With autoClose off the state is not ended here, so ending the menu is left to the action.
    if (autoClose) EndState();
    if (onClose) onClose();
}

void PauseMenu::EnterSettings() {
    // The flag spans the slide only, so a second call in that time cannot start another one.
    // Without a settings screen the card stays where it is.
    if (!settingsScreen || enteringSettings_) return;
    enteringSettings_ = true;
    if (OrvexGameUtils::PanelTweener* panel = panelTweener.Get()) {
        panel->TweenTo(BELOW, SETTINGS_SLIDE_SECONDS, Later(&PauseMenu::ShowSettings));
    } else {
        ShowSettings();
    }
}

void PauseMenu::ShowSettings() {
    // From here the running sub state blocks the card's buttons in place of the flag.
    enteringSettings_ = false;
    SettingsScreen* screen = settingsScreen.Get();
    if (!screen) return;
    screen->CustomStart(this, Later(&PauseMenu::HideSettings), Later(&PauseMenu::EnterSettings));
}

void PauseMenu::HideSettings() {
    // Ending the sub state opens the buttons again, so the card takes presses while it is still
    // sliding back.
    EndSubState();
    if (panelTweener) panelTweener->TweenTo(SHOWN, SETTINGS_SLIDE_SECONDS);
}

PauseMenu::Action PauseMenu::Later(void (PauseMenu::*operation)()) {
    // Holds a Ref instead of a bare this, and looks the menu up again when the callback runs.
    engine::Ref<PauseMenu> self(this);
    return [self, operation] {
        PauseMenu* menu = self.Get();
        if (menu && menu->IsRunning()) (menu->*operation)();
    };
}

}  // namespace Stackfall::UI
