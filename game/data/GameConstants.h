/*
 * Holds only static compile-time constants, so nothing here is created or changed at run time, and
 * a new value takes effect once the code that includes it is rebuilt.
 */
#pragma once

namespace Stackfall {

// The game's compile-time tuning: economy, bridge lengths, advert pacing and power-ups.
struct GameConstants {
    // The rewards fall from 250 to 60 over six places, while a level may hold eight racers, so
    // code that picks a reward by place needs its own answer for seventh and eighth.
    static constexpr int bouns1stPlace = 250;
    static constexpr int bouns2ndPlace = 150;
    static constexpr int bouns3rdPlace = 120;
    static constexpr int bouns4thPlace = 100;
    static constexpr int bouns5thPlace = 80;
    static constexpr int bouns6thPlace = 60;
    static constexpr int bonusCoinsPerBrick = 10;
    static constexpr bool timeBonusEnabled = false;
    static constexpr int bonusCoinsPerSecond = 10;

    static constexpr bool bridgeLenghtReadjustmentEnabled = true;
    static constexpr int minBridgeLen = 6;
    static constexpr float bridgeLenMultiplierOnEasy = 0.5f;
    static constexpr float bridgeLenMultiplierOnHard = 1.2f;

    // 1440 minutes is 24 hours, one day.
    static constexpr int rewardedVideoIntervalInMinutes = 1440;
    static constexpr int rewardedVideoCoins = 1000;
    static constexpr int DailyCheckInDays = 7;
    static constexpr int InterstitialAdStartLevel = 0;
    static constexpr int InterstitialAdLevelInterval = 3;
    static constexpr bool InterstitialAdFirstCantBeSkipped = true;

    static constexpr float magnetDuration = 10.0f;
    static constexpr float magnetRadiusMultiplier = 4.0f;
    static constexpr float speedUpDuration = 5.0f;
    static constexpr float speedUpMultiplier = 2.0f;
    static constexpr float superPowerDuration = 10.0f;
    static constexpr float bridgeLockDuration = 10.0f;
    static constexpr float slowdownMultiplier = 0.5f;
    static constexpr float slowdownDuration = 5.0f;
    static constexpr int PowerUpTypeCount = 4;
};

}  // namespace Stackfall
