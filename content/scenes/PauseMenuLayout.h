#pragma once

namespace engine {
class GameObject;
}

namespace Stackfall {

namespace UI {
class PauseMenu;
}

// The pause menu as a card over the darkened match: a "PAUSED" caption, resume, settings and leave the
// match. The menu's own settings screen sits in the same branch, over the same veil, and slides in when
// the card slides away.
class PauseMenuLayout {
public:
    // Built below the gameplay mode's object, as the mode's other screens are.
    static constexpr const char* PATH = "GameRoot/UI/Gameplay/PauseMenu";
    // Below PATH.
    static constexpr const char* BACKGROUND = "Background";
    static constexpr const char* PANEL = "Panel";
    static constexpr const char* TITLE_LABEL = "Panel/Card/TitleLabel";
    static constexpr const char* RESUME_BUTTON = "Panel/Card/ResumeButton";
    static constexpr const char* SETTINGS_BUTTON = "Panel/Card/SettingsButton";
    static constexpr const char* EXIT_BUTTON = "Panel/Card/ExitButton";
    // The pause menu's settings screen; its own paths are those of SettingsScreenLayout below it.
    static constexpr const char* SETTINGS_SCREEN = "SettingsScreen";

    static UI::PauseMenu* Build(engine::GameObject* gameplayRoot);
};

}  // namespace Stackfall
