#pragma once

#include <functional>
#include <string>

#include "engine/core/Cloneable.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "framework/tweening/PanelTweener.h"
#include "framework/tweening/ToggleButton.h"
#include "framework/tweening/UniversalText.h"
#include "game/app/GameAppState.h"

namespace Stackfall::UI {

// The music and sound switches, the player's name and progress and the version. The main menu has one and
// the pause menu has its own; each attaches its switch handlers once for its life, so a screen opened again
// flips a setting once and plays one sound per flip. Changes go to the profile at once; the root saves
// them with the profile.
class SettingsScreen : public engine::Cloneable<SettingsScreen, GameAppState> {
public:
    using Action = std::function<void()>;

    SettingsScreen() = default;
    // A copy keeps the editor settings, not the switch subscriptions or the opener's actions.
    SettingsScreen(const SettingsScreen& other);

    engine::Ref<OrvexGameUtils::PanelTweener> panelTweener;
    Action goBackAction;
    Action returnAction;
    engine::Ref<OrvexGameUtils::UI::ToggleButton> musicToggle;
    engine::Ref<OrvexGameUtils::UI::ToggleButton> soundToggle;
    engine::Ref<engine::Text> playerNameLabel;
    engine::Ref<engine::Text> playerLevelLabel;
    engine::Ref<OrvexGameUtils::UniversalText> versionLabel;
    std::string versionFormat = "Version: {0}";

    void CustomStart(OrvexGameUtils::AppState* parentState, Action goBack, Action returnToThis);
    void OnMusicToggled(bool state);
    void OnSoundToggled(bool state);
    // Once per visit: a second press during the slide-out is ignored.
    void GoBack();
    void ReturnToThisScreen();

protected:
    void OnInitComponent() override;
    void OnStartState(OrvexGameUtils::AppState* parentState) override;
    void OnExitState() override;
    void OnDestroyComponent() override;

private:
    void AttachToggleHandlers();

    bool goingBack_ = false;
    engine::EventToken musicToken_;
    engine::EventToken soundToken_;
};

}  // namespace Stackfall::UI
