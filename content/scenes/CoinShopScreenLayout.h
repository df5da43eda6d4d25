#pragma once

namespace engine {
class GameObject;
}

namespace Stackfall {

class CoinShopScreen;

// The free-coin screen: a card with a pile of coins, the reward, the video button (or the count-down to
// the next free video) and the back button; the coin bar at the top, where the fountain's coins land.
//
// Scene paths:
//   GameRoot/UI/CoinShopScreen                            the screen
//   GameRoot/UI/CoinShopScreen/BackButton                 back to whoever opened it
//   GameRoot/UI/CoinShopScreen/CoinBar/Coins              the player's coins
//   GameRoot/UI/CoinShopScreen/Card/Title                 "FREE COINS"
//   GameRoot/UI/CoinShopScreen/Card/Reward                "+1,000"
//   GameRoot/UI/CoinShopScreen/Card/VideoButton           watch a video for the coins; shown while one is due
//   GameRoot/UI/CoinShopScreen/Card/Countdown             "Next reward in: 23:59:59..." while none is due
class CoinShopScreenLayout {
public:
    static constexpr const char* PATH = "GameRoot/UI/CoinShopScreen";
    // Below PATH.
    static constexpr const char* BACK_BUTTON = "BackButton";
    static constexpr const char* COIN_LABEL = "CoinBar/Coins";
    static constexpr const char* TITLE = "Card/Title";
    static constexpr const char* REWARD = "Card/Reward";
    static constexpr const char* VIDEO_BUTTON = "Card/VideoButton";
    static constexpr const char* COUNTDOWN = "Card/Countdown";

    static CoinShopScreen* Build(engine::GameObject* canvas);
};

}  // namespace Stackfall
