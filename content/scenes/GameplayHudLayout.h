#pragma once

namespace engine {
class GameObject;
}

namespace Stackfall {

namespace UI {
class GameplayHUD;
}

// The in-match interface in portrait: pause at the top left, the coin shop at the top right, the four
// power-ups in a column at the right edge above the stick's area, and the racers' name tags below it all.
class GameplayHudLayout {
public:
    // Built below the gameplay mode's object, under the mode's screens.
    static constexpr const char* PATH = "GameRoot/UI/Gameplay/HUD";
    // Below PATH.
    static constexpr const char* NAME_TAGS = "NameTags";
    // The hidden tag every racer's tag is copied from; copies are its siblings.
    static constexpr const char* NAME_TAG_TEMPLATE = "NameTags/NameTag";
    static constexpr const char* PAUSE_BUTTON = "TopBar/PauseButton";
    static constexpr const char* COIN_SHOP_BUTTON = "TopBar/CoinShopButton";
    static constexpr const char* POWER_UPS = "PowerUps";
    static constexpr const char* POWER_BUTTON = "PowerUps/PowerButton";
    static constexpr const char* SPEED_BUTTON = "PowerUps/SpeedButton";
    static constexpr const char* MAGNET_BUTTON = "PowerUps/MagnetButton";
    static constexpr const char* LOCK_BUTTON = "PowerUps/LockButton";
    // Below each power-up button.
    static constexpr const char* QUANTITY_LABEL = "Quantity";

    static UI::GameplayHUD* Build(engine::GameObject* gameplayRoot);
};

}  // namespace Stackfall
