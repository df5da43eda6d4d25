#pragma once

#include <string>
#include <vector>

namespace engine {
class GameObject;
}

namespace Stackfall {

namespace UI {
class DailyCheckInScreen;
}

// The daily check-in screen: a card with the title, a 4 + 3 grid of day tiles whose rewards rise to the
// seventh day, the count-down line and the back button; over it the claim pop-up and the coin shower into
// the coin counter at the top.
//
// Scene paths below the main menu's object (GameRoot/UI/MainMenu/...):
//   DailyCheckInScreen                                    the screen
//   DailyCheckInScreen/Panel/BackButton                   back to the map
//   DailyCheckInScreen/Panel/Title                        "DAILY REWARDS"
//   DailyCheckInScreen/Panel/Days/Day<N>                  the tile of day N (0-6), a button
//   DailyCheckInScreen/Panel/Days/Day<N>/Amount           its reward
//   DailyCheckInScreen/Panel/Countdown                    "Next reward in hh:mm:ss", hidden while one is due
//   DailyCheckInScreen/CoinBar/Coins                      the player's coins, where the shower lands
//   DailyCheckInScreen/RewardPopUp                        the claim pop-up (hidden unless claiming)
//   DailyCheckInScreen/RewardPopUp/Card/Amount            "+1,500"
class DailyCheckInScreenLayout {
public:
    struct Tile {
        int day = 0;
        int coins = 0;
    };

    static constexpr const char* SCREEN = "DailyCheckInScreen";
    static constexpr const char* BACK_BUTTON = "DailyCheckInScreen/Panel/BackButton";
    static constexpr const char* TITLE = "DailyCheckInScreen/Panel/Title";
    static constexpr const char* DAYS = "DailyCheckInScreen/Panel/Days";
    static constexpr const char* COUNTDOWN = "DailyCheckInScreen/Panel/Countdown";
    static constexpr const char* COINS = "DailyCheckInScreen/CoinBar/Coins";
    static constexpr const char* POPUP = "DailyCheckInScreen/RewardPopUp";
    static constexpr const char* POPUP_AMOUNT = "DailyCheckInScreen/RewardPopUp/Card/Amount";
    // The tile of one day, and its reward label.
    static std::string DayTile(int day);
    static std::string DayAmount(int day);

    // The seven rewards of the game, day 0 first.
    static const std::vector<Tile>& Rewards();
    // What is wrong with a set of tiles ("tiles: day 3: given twice"), empty when each of the days 0-6 is
    // there once and every reward is above 0.
    static std::vector<std::string> Validate(const std::vector<Tile>& tiles);

    static UI::DailyCheckInScreen* Build(engine::GameObject* menuRoot);
    // Builds with the given tiles; refuses (null, nothing built) tiles that Validate finds fault with.
    static UI::DailyCheckInScreen* Build(engine::GameObject* menuRoot, const std::vector<Tile>& tiles);
};

}  // namespace Stackfall
