#pragma once

#include <functional>

#include "engine/core/Cloneable.h"
#include "engine/core/Ref.h"
#include "framework/tweening/ColorTweener.h"
#include "framework/tweening/PanelTweener.h"
#include "game/app/GameAppState.h"

namespace Stackfall {

class GameplayMode;

namespace UI {

class SettingsScreen;

// The card over a frozen match: resume, settings, leave the match. Game time stands still while it shows,
// so its tweeners (and those of its settings screen) run on real time. Once Resume or Exit is pressed the
// menu takes no more presses until it has closed, so the match gets one close and one return action.
class PauseMenu : public engine::Cloneable<PauseMenu, GameAppState> {
public:
    using Action = std::function<void()>;

    static constexpr float SETTINGS_SLIDE_SECONDS = 0.3f;

    PauseMenu() = default;
    // A copy keeps the editor settings, not the running menu's continuations.
    PauseMenu(const PauseMenu& other);

    engine::Ref<OrvexGameUtils::ColorTweener> gradientTweener;
    engine::Ref<OrvexGameUtils::PanelTweener> panelTweener;
    Action onReturn;
    bool autoClose = false;
    engine::Ref<SettingsScreen> settingsScreen;
    engine::Ref<GameplayMode> gameplayMode;
    Action _onClose;

    void CustomStart(OrvexGameUtils::AppState* parentState, Action onReturnAction);
    void OnResumePressed();
    void OnSettingsPressed();
    void OnExitPressed();
    void Close(Action onClose);
    void EnterSettings();
    void ShowSettings();
    void HideSettings();

    // Resume or Exit was pressed and the menu has not closed yet.
    bool isClosing() const { return closing_; }

protected:
    void OnInitComponent() override;
    void OnStartState(OrvexGameUtils::AppState* parentState) override;
    void OnExitState() override;

private:
    // The card is away while its settings screen shows or slides in.
    bool TakesPresses() const {
        return IsRunning() && !closing_ && !enteringSettings_ && !IsSubStateRunning();
    }
    void FinishClose();
    // The running menu's operation as a late callback: it does nothing once the menu is gone.
    Action Later(void (PauseMenu::*operation)());

    bool closing_ = false;
    bool enteringSettings_ = false;
};

}  // namespace UI
}  // namespace Stackfall
