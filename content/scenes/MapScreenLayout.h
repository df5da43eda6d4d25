#pragma once

namespace engine {
class GameObject;
}

namespace Stackfall {

namespace UI {
class MapScreen;
}

// The map screen: back and settings at the top, the map picture in the middle, and a bar of round
// buttons at the bottom (map list, ranking, shop, skins, daily gift).
//
// Scene paths below the main menu's object (GameRoot/UI/MainMenu/...):
//   MapScreen/TopBar/BackButton, MapScreen/TopBar/SettingsButton
//   MapScreen/TopBar/CoinBar/Coins                      the player's coins
//   MapScreen/BottomBar/{MapListButton,RankingButton,ShopButton,SkinButton,GiftButton}
//   MapScreen/BottomBar/GiftButton/NotificationDot      shown while a daily reward can be claimed
class MapScreenLayout {
public:
    static constexpr const char* COINS = "MapScreen/TopBar/CoinBar/Coins";
    static constexpr const char* SHOP_BUTTON = "MapScreen/BottomBar/ShopButton";
    static constexpr const char* SKIN_BUTTON = "MapScreen/BottomBar/SkinButton";
    static constexpr const char* SETTINGS_BUTTON = "MapScreen/TopBar/SettingsButton";
    static constexpr const char* GIFT_BUTTON = "MapScreen/BottomBar/GiftButton";
    static constexpr const char* NOTIFICATION_DOT = "MapScreen/BottomBar/GiftButton/NotificationDot";

    static UI::MapScreen* Build(engine::GameObject* parent);
};

}  // namespace Stackfall
