#pragma once

namespace engine {
class GameObject;
}

namespace Stackfall {

namespace UI {
class TitleScreen;
}

// The title screen: the game's name over a stack of bricks, the player's name on a card, the play button,
// room at the bottom for the banner advert, and a small "?" in the top corner that runs the message box's
// self-test, and the coin bar opposite it. The screen's msgBox is the main menu's, set where the menu is built.
class TitleScreenLayout {
public:
    static constexpr const char* PATH = "GameRoot/UI/MainMenu/TitleScreen";
    // Below PATH.
    static constexpr const char* PLAY_BUTTON = "PlayButton";
    static constexpr const char* NAME_FIELD = "NameCard/PlayerNameField";
    static constexpr const char* HELP_BUTTON = "HelpButton";
    // A button: opens the free-coin screen.
    static constexpr const char* COIN_BAR = "CoinBar";
    static constexpr const char* COINS = "CoinBar/Coins";

    static UI::TitleScreen* Build(engine::GameObject* parent);
};

}  // namespace Stackfall
