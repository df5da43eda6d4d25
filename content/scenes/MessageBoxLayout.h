#pragma once

namespace engine {
class GameObject;
}

namespace OrvexGameUtils {
class GraphicColorTweener;
}

namespace Stackfall {

namespace UI {
class MessageBox;
}

// The dialog card over a darkened screen: title, message, and one or two buttons side by side.
class MessageBoxLayout {
public:
    // The dialog the main menu and the title screen share; built last in the menu so it draws over its
    // screens.
    static constexpr const char* MENU_PATH = "GameRoot/UI/MainMenu/MessageBox";
    // Below the dialog's object.
    static constexpr const char* BACKGROUND = "Background";
    static constexpr const char* PANEL = "Panel";
    static constexpr const char* TITLE_LABEL = "Panel/Card/TitleLabel";
    static constexpr const char* MESSAGE_LABEL = "Panel/Card/MessageLabel";
    static constexpr const char* OK_BUTTON = "Panel/Card/OkButton";
    static constexpr const char* OK_LABEL = "Panel/Card/OkButton/Face/Label";
    static constexpr const char* CANCEL_BUTTON = "Panel/Card/CancelButton";
    static constexpr const char* CANCEL_LABEL = "Panel/Card/CancelButton/Face/Label";

    static UI::MessageBox* Build(engine::GameObject* parent);
    // A darkening veil over the whole screen that fades in and out on real time and takes every press
    // meant for what lies below; the pause menu darkens the match with the same one.
    static OrvexGameUtils::GraphicColorTweener* Backdrop(engine::GameObject* parent, float duration);
};

}  // namespace Stackfall
