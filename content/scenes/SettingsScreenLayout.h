#pragma once

namespace engine {
class GameObject;
}

namespace Stackfall {

namespace UI {
class SettingsScreen;
}

// The settings card: music and sound switches, the player's name and level, the version, and the way back.
// The card slides up from below on real time, so it also moves over a frozen match.
class SettingsScreenLayout {
public:
    // The main menu's settings screen; the pause menu's is at PauseMenuLayout::PATH + "/SettingsScreen".
    static constexpr const char* MENU_PATH = "GameRoot/UI/MainMenu/SettingsScreen";
    // Below the screen's object.
    static constexpr const char* PANEL = "Panel";
    static constexpr const char* TITLE_LABEL = "Panel/Card/TitleLabel";
    static constexpr const char* MUSIC_TOGGLE = "Panel/Card/MusicRow/MusicToggle";
    static constexpr const char* SOUND_TOGGLE = "Panel/Card/SoundRow/SoundToggle";
    // The switch's knob shows "ON" or "OFF" as its caption.
    static constexpr const char* MUSIC_STATE_LABEL = "Panel/Card/MusicRow/MusicToggle/StateLabel";
    static constexpr const char* SOUND_STATE_LABEL = "Panel/Card/SoundRow/SoundToggle/StateLabel";
    static constexpr const char* PLAYER_NAME_LABEL = "Panel/Card/Profile/PlayerNameLabel";
    static constexpr const char* PLAYER_LEVEL_LABEL = "Panel/Card/Profile/PlayerLevelLabel";
    static constexpr const char* VERSION_LABEL = "Panel/Card/VersionLabel";
    static constexpr const char* BACK_BUTTON = "Panel/BackButton";

    static UI::SettingsScreen* Build(engine::GameObject* parent);
};

}  // namespace Stackfall
