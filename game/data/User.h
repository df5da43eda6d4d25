#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <tuple>

#include "engine/core/Event.h"
#include "engine/services/JsonField.h"
#include "game/data/Clock.h"
#include "game/data/CoinSource.h"
#include "game/data/DateTime.h"
#include "game/data/FileReplacer.h"
#include "game/data/LevelCompletionStats.h"
#include "game/data/PowerUpType.h"
#include "game/data/PurchasedProduct.h"
#include "game/data/TimeSpan.h"

namespace Stackfall {

// The player's persistent profile. Its public fields, in declaration order, are the members of the save
// file's JSON; screens read them and change them only through the operations. Counters never overflow: a
// sum beyond the int range stops at its end.
class User {
public:
    static constexpr const char* DEFAULT_USER_FILE_PATH = "settings.data";
    // The environment variable that overrides the save file's pass phrase.
    static constexpr const char* PASS_PHRASE_VARIABLE = "STACKFALL_SAVE_PASSPHRASE";

    static inline engine::Event<> onCoinsChanged;
    static inline engine::Event<> onPurchaseListChanged;
    static inline engine::Event<> onPowerUpsChanged;

    std::string playerName = defaultPlayerName();
    int level = 0;
    int coins = 0;
    int superPowerCount = 0;
    int superSpeedCount = 0;
    int magnetCount = 0;
    int bridgeProtectionCount = 0;
    bool soundOn = true;
    bool musicOn = true;
    bool loadSuccess = false;
    std::string playerSkinName;
    int playerFactionId = 0;
    int64_t dailyCheckInLastTimeTicks = 0;
    int dailyCheckInCurDay = 0;
    int interstitialLevelCount = 0;
    int interstitialAdsWatched = 0;
    // A deque, so a record handed out stays valid while later ones are appended.
    std::deque<PurchasedProduct> purchasedProducts;
    int64_t coinVideoAdLastWatchTicks = 0;
    int coinsSpentOnItems = 0;
    int coinsSpentOnSkins = 0;
    int coinsEarned = 0;
    int coinsFromBonuses = 0;
    int itemsPurchased = 0;
    int purchasedItemsUsed = 0;
    int pickedUpItemsUsed = 0;

    User() = default;

    static std::string defaultFilePath();
    static std::string defaultPlayerName() { return "Player"; }

    // The local time comes from this clock (the system clock unless set; null sets it back).
    void SetClock(const Clock* clock);
    const Clock& clock() const { return *clock_; }

    // File. A file that exists but does not load is kept aside (see KeepAside) before a fresh profile is
    // returned in its place, so the next save cannot destroy it.
    static User LoadSettings();
    static User LoadSettings(const std::string& filePath);
    // False when the profile could not be written; the earlier file is then as it was, and the replacer's
    // error() says why. Nothing is logged here: the caller knows whom to tell.
    [[nodiscard]] bool SaveSettings(FileReplacer& file) const;
    [[nodiscard]] bool SaveSettings(const std::string& filePath) const;
    [[nodiscard]] bool SaveSettings() const;
    // Clears what interrupted saves left beside the file (FileReplacer::RemoveStrayTemporaries), with a
    // warning naming each; LoadSettings does this before it reads.
    static void RemoveStrayTemporaries(const std::string& filePath);
    // Loads without logging or keeping anything aside; the failure's message in `error`.
    [[nodiscard]] static std::optional<User> TryLoad(const std::string& filePath, std::string& error);
    // Renames the file to "<file>.<tag>-<n>" with the first free n; the new path, or empty on failure.
    static std::string KeepAside(const std::string& filePath, const std::string& tag);

    // Appearance.
    void SetPlayerSkin(const std::string& productName);
    void SetPlayerColor(int colorId);
    bool IsSkinUsedByPlayer(const std::string& productName) const;

    // The operations below that may refuse (too few coins, nothing to use, already claimed) are
    // [[nodiscard]]: going on as if they had succeeded would hand out something unpaid.

    // Shop item records; ids match without regard to letter case.
    PurchasedProduct* FindPurchasedProduct(const std::string& id);
    const PurchasedProduct* FindPurchasedProduct(const std::string& id) const;
    PurchasedProduct& FindOrAddPurchasedProduct(const std::string& id);
    bool AddWatchedVideoForProduct(const std::string& id, int points);
    [[nodiscard]] bool PurchaseProductWithCoins(const std::string& id, int coins);

    // Coins.
    void AddCoins(int coinsToAdd, CoinSource source);
    [[nodiscard]] bool SpendCoins(int coins);

    // Power-ups.
    int GetPowerUpQuantity(PowerUpType type) const;
    bool AddPowerUp(PowerUpType type, int quantity);
    [[nodiscard]] bool UsePowerUp(PowerUpType type);
    void OnUsedPickedUpPowerUp(PowerUpType type);
    [[nodiscard]] bool PurchasePowerUp(PowerUpType type, int unitPrice, int quantity);

    // Free-coin rewarded video.
    void OnWatchedRewardedVideo();
    DateTime GetLastRewardedVideoWatchDate() const;
    TimeSpan GetRewardedVideoWaitTimeSpan() const;
    bool CanWatchRewardedVideo() const;
    std::string GetRewardedVideoRemainingTimeString() const;

    // Daily check-in.
    DateTime GetNextDailyRewardTime() const;
    DateTime GetDailyRewardExpirationTime() const;
    bool IsDailyCheckInCountDownDone() const;
    bool IsDailyCheckInExpired() const;
    bool IsDailyRewardClaimed(int day) const;
    bool IsDailyRewardActive(int day) const;
    [[nodiscard]] bool ClaimDailyCheckIn(int day, int coins);
    std::string GetDailyCheckInCountdownString() const;

    // Progress.
    void SkipLevel(int globalLevelId);
    LevelCompletionStats CompleteLevel(int globalLevelId, float completionTime, float extraBricks);

    // Interstitial pacing.
    void OnLevelEnded();
    bool ShouldDisplayInterstitialAd() const;
    bool ShouldDisplayNonSkippableInterstitialAd() const;
    void OnInterstitialAdWatched();

    static constexpr auto JsonFields() {
        using engine::JsonField;
        return std::tuple{JsonField{"playerName", &User::playerName},
                          JsonField{"level", &User::level},
                          JsonField{"coins", &User::coins},
                          JsonField{"superPowerCount", &User::superPowerCount},
                          JsonField{"superSpeedCount", &User::superSpeedCount},
                          JsonField{"magnetCount", &User::magnetCount},
                          JsonField{"bridgeProtectionCount", &User::bridgeProtectionCount},
                          JsonField{"soundOn", &User::soundOn},
                          JsonField{"musicOn", &User::musicOn},
                          JsonField{"loadSuccess", &User::loadSuccess},
                          JsonField{"playerSkinName", &User::playerSkinName},
                          JsonField{"playerFactionId", &User::playerFactionId},
                          JsonField{"dailyCheckInLastTimeTicks", &User::dailyCheckInLastTimeTicks},
                          JsonField{"dailyCheckInCurDay", &User::dailyCheckInCurDay},
                          JsonField{"interstitialLevelCount", &User::interstitialLevelCount},
                          JsonField{"interstitialAdsWatched", &User::interstitialAdsWatched},
                          JsonField{"purchasedProducts", &User::purchasedProducts},
                          JsonField{"coinVideoAdLastWatchTicks", &User::coinVideoAdLastWatchTicks},
                          JsonField{"coinsSpentOnItems", &User::coinsSpentOnItems},
                          JsonField{"coinsSpentOnSkins", &User::coinsSpentOnSkins},
                          JsonField{"coinsEarned", &User::coinsEarned},
                          JsonField{"coinsFromBonuses", &User::coinsFromBonuses},
                          JsonField{"itemsPurchased", &User::itemsPurchased},
                          JsonField{"purchasedItemsUsed", &User::purchasedItemsUsed},
                          JsonField{"pickedUpItemsUsed", &User::pickedUpItemsUsed}};
    }

private:
    // The pass phrase the file format was made with; PASS_PHRASE_VARIABLE overrides it. Never logged.
    static constexpr const char* SAVE_FILE_PASSWORD = "kmDataLock456;]";
    static std::string SavePassPhrase();

    DateTime Now() const { return clock_->Now(); }
    int* PowerUpCount(PowerUpType type);

    const Clock* clock_ = DefaultClock();
    static const Clock* DefaultClock();
};

}  // namespace Stackfall
