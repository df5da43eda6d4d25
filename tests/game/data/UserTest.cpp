/*
 * Checks the player profile: coins and purchases, power-up stock, the timing of ads and daily
 * rewards, level progress, and saving and loading. The fixture gives the profile a manual clock,
 * so a test sets the time before it calls a rule that depends on it. EventLog listens to the
 * class-wide events and records what a listener can see at that moment, which shows whether
 * related fields had already changed together. Saves go to a temporary folder, and the pass phrase
 * variable is cleared around each test because the whole process shares it.
 */
#include "game/data/User.h"

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/services/JsonRecord.h"
#include "game/data/GameDatabase.h"
#include "game/data/ManualClock.h"
#include "support/RuntimeFixture.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using Stackfall::CoinSource;
using Stackfall::DateTime;
using Stackfall::PowerUpType;
using Stackfall::TimeSpan;
using Stackfall::User;

DateTime At(int day, int hour, int minute = 0, int second = 0) {
    return DateTime::FromCivil(2024, 3, day, hour, minute, second);
}

// Counts the class-wide notifications and, for each, the coin balance it saw.
class EventLog {
public:
    // The events are static, so a change to another User would reach this log too, yet the values
    // noted are those of the one passed in. That object is held by reference and must outlive the
    // log.
    explicit EventLog(const User& user) : user_(user) {
        coinsToken_ = User::onCoinsChanged.Subscribe([this] { Note("coins"); });
        listToken_ = User::onPurchaseListChanged.Subscribe([this] { Note("list"); });
        powerToken_ = User::onPowerUpsChanged.Subscribe([this] { Note("power"); });
    }
    // The lambdas capture this and the events outlive the log, so a subscription left behind would
    // call into a destroyed object.
    ~EventLog() {
        User::onCoinsChanged.Unsubscribe(coinsToken_);
        User::onPurchaseListChanged.Unsubscribe(listToken_);
        User::onPowerUpsChanged.Unsubscribe(powerToken_);
    }
    std::string text;

private:
    // Appends balance, ownership of the product "item" and magnet count as they stand when the
    // event fires: coins(0,owned,0) means the item was already recorded when the coin event went
    // out.
    void Note(const char* name) {
        const Stackfall::PurchasedProduct* record = user_.FindPurchasedProduct("item");
        text += std::string(text.empty() ? "" : " ") + name + "(" + std::to_string(user_.coins) +
                (record && record->purchasedWithCoins ? ",owned" : "") + "," +
                std::to_string(user_.magnetCount) + ")";
    }
    const User& user_;
    engine::EventToken coinsToken_, listToken_, powerToken_;
};

class UserTest : public stackfall_test::RuntimeFixture {
protected:
    UserTest() {
        unsetenv(User::PASS_PHRASE_VARIABLE);
        user.SetClock(&clock);
    }
    // A test that stops at a failed ASSERT skips its own cleanup; clearing here keeps a changed
    // pass phrase from reaching the next test.
    ~UserTest() override { unsetenv(User::PASS_PHRASE_VARIABLE); }
    std::string Path() const { return (dir.path() / "settings.data").string(); }

    // Declared before user, which is given its address, and so destroyed after it.
    Stackfall::ManualClock clock{At(10, 12)};
    User user;
    stackfall_test::TempDir dir;
};

TEST_F(UserTest, FreshProfile) {
    EXPECT_EQ(user.coins, 0);
    EXPECT_EQ(user.level, 0);
    EXPECT_TRUE(user.soundOn);
    EXPECT_TRUE(user.musicOn);
    EXPECT_EQ(user.playerName, "Player");
    EXPECT_EQ(user.playerSkinName, "");
    EXPECT_EQ(user.playerFactionId, 0);
    EXPECT_TRUE(user.IsDailyCheckInExpired());
    EXPECT_TRUE(user.IsDailyRewardActive(0));
    EXPECT_FALSE(user.IsDailyRewardActive(1));
    EXPECT_TRUE(user.CanWatchRewardedVideo());
    EXPECT_TRUE(user.ShouldDisplayInterstitialAd());
    EXPECT_TRUE(user.ShouldDisplayNonSkippableInterstitialAd());
    EXPECT_EQ(User::defaultPlayerName(), "Player");
}

TEST_F(UserTest, CoinsAndStatistics) {
    EventLog events(user);
    user.AddCoins(100, CoinSource::Earned);
    user.AddCoins(50, CoinSource::Bonus);
    user.AddCoins(7, CoinSource::Unknown);
    EXPECT_EQ(user.coins, 157);
    EXPECT_EQ(user.coinsEarned, 100);
    EXPECT_EQ(user.coinsFromBonuses, 50);
    // A refusal leaves the balance alone and sends no event, which is why the log below has four
    // entries for five calls. Spending the exact balance is allowed.
    EXPECT_FALSE(user.SpendCoins(158));
    EXPECT_TRUE(user.SpendCoins(157));
    EXPECT_EQ(user.coins, 0);
    EXPECT_EQ(events.text, "coins(100,0) coins(150,0) coins(157,0) coins(0,0)");
    // Sums stop at the end of the int range instead of overflowing.
    user.coins = INT_MAX - 1;
    user.AddCoins(10, CoinSource::Earned);
    EXPECT_EQ(user.coins, INT_MAX);
}

TEST_F(UserTest, PurchasesWithCoins) {
    user.coins = 100;
    {
        EventLog events(user);
        EXPECT_FALSE(user.PurchaseProductWithCoins("item", 150));
        EXPECT_TRUE(user.purchasedProducts.empty());
        EXPECT_EQ(events.text, "");
        EXPECT_TRUE(user.PurchaseProductWithCoins("item", 100));
        // Coins and item change in one operation: each listener sees both.
        EXPECT_EQ(events.text, "coins(0,owned,0) list(0,owned,0)");
    }
    user.coins = 500;
    // Ids match without regard to case, so ITEM is the item already owned. Buying it again is
    // refused, costs nothing and adds no record.
    EXPECT_FALSE(user.PurchaseProductWithCoins("ITEM", 100));
    EXPECT_EQ(user.coins, 500);
    EXPECT_EQ(user.purchasedProducts.size(), 1u);
    EXPECT_EQ(user.coinsSpentOnSkins, 100);
}

TEST_F(UserTest, WatchedVideosAccumulateOnOneRecord) {
    EventLog events(user);
    EXPECT_TRUE(user.AddWatchedVideoForProduct("Pack_A", 1));
    // The second spelling finds the first record: 1 + 2 gives 3 videos, and the id keeps the
    // spelling it was created with.
    EXPECT_TRUE(user.AddWatchedVideoForProduct("pack_a", 2));
    ASSERT_EQ(user.purchasedProducts.size(), 1u);
    EXPECT_EQ(user.purchasedProducts[0].id, "Pack_A");
    EXPECT_EQ(user.purchasedProducts[0].adsWatched, 3);
    EXPECT_EQ(events.text, "list(0,0) list(0,0)");
    // A record handed out stays valid while more are added.
    Stackfall::PurchasedProduct& first = user.FindOrAddPurchasedProduct("pack_a");
    // This many additions would make a plain vector move its elements and leave first dangling, so
    // the container must keep addresses stable as it grows.
    for (int i = 0; i < 100; ++i) user.FindOrAddPurchasedProduct("item" + std::to_string(i));
    EXPECT_EQ(first.adsWatched, 3);
}

TEST_F(UserTest, PowerUpPurchases) {
    struct Case {
        int coins;
        int unitPrice;
        int quantity;
        bool bought;
        int coinsAfter;
    };
    // The total must fit the balance, and price and quantity must each be positive: -5 times -5 is
    // an affordable 25 and is still refused. 65536 times 65536 is 2^32, whose low 32 bits are
    // zero, so a 32-bit total would look free.
    const Case cases[] = {
        {599, 200, 3, false, 599},
        {600, 200, 3, true, 0},
        {1000, 0, 3, false, 1000},
        {1000, 200, 0, false, 1000},
        {1000, -5, -5, false, 1000},
        // 2 * 1073741825 wraps round to 2 in 32 bits; the 64-bit total refuses it.
        {INT_MAX, 2, 1073741825, false, INT_MAX},
        {INT_MAX, 65536, 65536, false, INT_MAX},
        // The one magnet already held plus these would pass the int range: they could not be stored.
        {INT_MAX, 1, INT_MAX, false, INT_MAX},
        {INT_MAX, 1, INT_MAX - 1, true, 1},
    };
    for (const Case& c : cases) {
        User u;
        u.coins = c.coins;
        // One magnet in stock makes the last two rows differ: 1 + INT_MAX does not fit an int, 1 +
        // (INT_MAX - 1) just does.
        u.magnetCount = 1;
        EXPECT_EQ(u.PurchasePowerUp(PowerUpType::Magnet, c.unitPrice, c.quantity), c.bought) << c.quantity;
        EXPECT_EQ(u.coins, c.coinsAfter) << c.quantity;
        EXPECT_EQ(u.magnetCount, c.bought ? std::min<int64_t>(1 + int64_t(c.quantity), INT_MAX) : 1)
            << c.quantity;
        EXPECT_EQ(u.coinsSpentOnItems, c.coins - c.coinsAfter);
        EXPECT_EQ(u.itemsPurchased, c.bought ? c.quantity : 0);
    }
    user.coins = 600;
    EventLog events(user);
    EXPECT_TRUE(user.PurchasePowerUp(PowerUpType::Magnet, 200, 3));
    // Both events already show the paid balance and the three magnets, so the fields change before
    // the first listener runs.
    EXPECT_EQ(events.text, "coins(0,3) power(0,3)");
    EXPECT_FALSE(user.PurchasePowerUp(static_cast<PowerUpType>(9), 1, 1));
}

TEST_F(UserTest, PowerUpStockAndUse) {
    EXPECT_FALSE(user.AddPowerUp(PowerUpType::Speed, 0));
    EXPECT_FALSE(user.AddPowerUp(static_cast<PowerUpType>(4), 2));
    EXPECT_TRUE(user.AddPowerUp(PowerUpType::Speed, 2));
    EXPECT_TRUE(user.AddPowerUp(PowerUpType::Lock, 1));
    EXPECT_EQ(user.GetPowerUpQuantity(PowerUpType::Speed), 2);
    EXPECT_EQ(user.GetPowerUpQuantity(PowerUpType::Lock), 1);
    EXPECT_EQ(user.GetPowerUpQuantity(static_cast<PowerUpType>(-1)), 0);
    EXPECT_TRUE(user.UsePowerUp(PowerUpType::Lock));
    EXPECT_FALSE(user.UsePowerUp(PowerUpType::Lock));
    EXPECT_FALSE(user.UsePowerUp(PowerUpType::Power));
    // This counts calls to UsePowerUp, not successes: one use worked and two were refused, yet the
    // total is 3.
    EXPECT_EQ(user.purchasedItemsUsed, 3);
    EXPECT_EQ(user.bridgeProtectionCount, 0);
    user.OnUsedPickedUpPowerUp(PowerUpType::Magnet);
    EXPECT_EQ(user.pickedUpItemsUsed, 1);
}

TEST_F(UserTest, RewardedVideoCoolDown) {
    struct Case {
        DateTime now;
        bool canWatch;
        const char* remaining;
    };
    const Case cases[] = {
        {At(10, 10), false, "00:00:00"},  // a whole day: the days are not written
        {At(10, 10, 0, 2), false, "23:59:58"}, {At(11, 9, 59, 59), false, "00:00:01"},
        {At(11, 10), false, "00:00:00"},       {At(11, 10) + TimeSpan(1), true, "00:00:00"},
        {At(20, 0), true, "14:00:00"},         {At(10, 9, 59, 59), false, "???"},
    };
    clock.Set(At(10, 10));
    user.OnWatchedRewardedVideo();
    EXPECT_EQ(user.GetLastRewardedVideoWatchDate(), At(10, 10));
    EXPECT_EQ(user.GetRewardedVideoWaitTimeSpan(), TimeSpan::FromHours(24));
    for (const Case& c : cases) {
        clock.Set(c.now);
        EXPECT_EQ(user.CanWatchRewardedVideo(), c.canWatch) << c.now.ToString();
        EXPECT_EQ(user.GetRewardedVideoRemainingTimeString(), c.remaining) << c.now.ToString();
    }
}

TEST_F(UserTest, DailyCheckInAcrossMidnightAndTheFollowingDay) {
    struct Case {
        DateTime now;
        bool countDownDone;
        bool expired;
        bool day1Active;
        bool day0Active;
        const char* countdown;
    };
    // Day 0 claimed at 23:59 on the 10th: day 1 is due after midnight and lapses after the next midnight.
    const Case cases[] = {
        {At(10, 23, 59, 30), false, false, false, false, "00:00:30"},
        {At(11, 0), false, false, false, false, "00:00:00"},
        {At(11, 0) + TimeSpan(1), true, false, true, false, ""},
        {At(11, 23, 59, 59), true, false, true, false, ""},
        {At(12, 0), true, false, true, false, ""},
        {At(12, 0) + TimeSpan(1), true, true, false, true, ""},
    };
    clock.Set(At(10, 23, 59));
    ASSERT_TRUE(user.ClaimDailyCheckIn(0, 50));
    // Holds the next day to claim, not the last one claimed.
    EXPECT_EQ(user.dailyCheckInCurDay, 1);
    EXPECT_EQ(user.coins, 50);
    EXPECT_EQ(user.coinsFromBonuses, 50);
    // Both limits are midnights counted from the date of the claim, not from its hour, so this
    // late claim makes day 1 due one minute later. At midnight itself nothing changes yet; one
    // tick past it does.
    EXPECT_EQ(user.GetNextDailyRewardTime(), At(11, 0));
    EXPECT_EQ(user.GetDailyRewardExpirationTime(), At(12, 0));
    for (const Case& c : cases) {
        clock.Set(c.now);
        const std::string when = c.now.ToString();
        EXPECT_EQ(user.IsDailyCheckInCountDownDone(), c.countDownDone) << when;
        EXPECT_EQ(user.IsDailyCheckInExpired(), c.expired) << when;
        EXPECT_EQ(user.IsDailyRewardActive(1), c.day1Active) << when;
        EXPECT_EQ(user.IsDailyRewardActive(0), c.day0Active) << when;
        // The claim mark lasts until the cycle expires; then day 0 can be claimed again.
        EXPECT_EQ(user.IsDailyRewardClaimed(0), !c.expired) << when;
        EXPECT_EQ(user.GetDailyCheckInCountdownString(), c.countdown) << when;
    }
    // The lapsed cycle restarts at day 0; day 1 cannot be claimed any more.
    EXPECT_FALSE(user.ClaimDailyCheckIn(1, 50));
    // The clock still stands one tick past the expiry, where the last case left it. The refused
    // claim before this paid nothing, so the balance ends at 50 + 50.
    EXPECT_TRUE(user.ClaimDailyCheckIn(0, 50));
    EXPECT_EQ(user.dailyCheckInCurDay, 1);
    EXPECT_EQ(user.coins, 100);
}

TEST_F(UserTest, DailyCheckInFullCycle) {
    for (int day = 0; day < 7; ++day) {
        clock.Set(At(1 + day, 9));
        // Days must be claimed in order: the next one is refused before today's claim, and again
        // after it because it is not due until tomorrow.
        EXPECT_FALSE(user.ClaimDailyCheckIn(day + 1, 10)) << day;
        ASSERT_TRUE(user.ClaimDailyCheckIn(day, 10)) << day;
        EXPECT_FALSE(user.ClaimDailyCheckIn(day + 1, 10)) << "same day " << day;
    }
    EXPECT_EQ(user.dailyCheckInCurDay, 7);
    EXPECT_EQ(user.coins, 70);
    for (int day = 0; day < 7; ++day) {
        EXPECT_TRUE(user.IsDailyRewardClaimed(day)) << day;
        EXPECT_FALSE(user.IsDailyRewardActive(day)) << day;
    }
    // One second past midnight, as the change is strict. A finished cycle restarts on the next
    // day, without waiting a further day for the expiry.
    clock.Set(At(8, 0, 0, 1));
    EXPECT_TRUE(user.IsDailyRewardActive(0));
    for (int day = 0; day < 7; ++day) EXPECT_FALSE(user.IsDailyRewardClaimed(day)) << day;
    ASSERT_TRUE(user.ClaimDailyCheckIn(0, 10));
    EXPECT_EQ(user.dailyCheckInCurDay, 1);
}

TEST_F(UserTest, InterstitialPacing) {
    EXPECT_TRUE(user.ShouldDisplayInterstitialAd());
    user.OnInterstitialAdWatched();
    EXPECT_FALSE(user.ShouldDisplayNonSkippableInterstitialAd());
    std::string due;
    // A fresh profile is due an ad at once. Each ad watched starts the level count again at 0 and
    // the next is due after three more levels, which gives matches 3, 6 and 9 and, with the one
    // before the loop, four ads.
    for (int match = 1; match <= 9; ++match) {
        user.OnLevelEnded();
        if (user.ShouldDisplayInterstitialAd()) {
            due += std::to_string(match) + " ";
            user.OnInterstitialAdWatched();
        }
    }
    EXPECT_EQ(due, "3 6 9 ");
    EXPECT_EQ(user.interstitialAdsWatched, 4);
    EXPECT_EQ(user.interstitialLevelCount, 0);
}

TEST_F(UserTest, ProgressAndAppearance) {
    user.level = 7;
    // Skipping level n moves to n + 1 but not backwards: 4 leaves level 7 alone and takes level 2
    // to 5. For INT_MAX, where n + 1 would overflow, the level stops at INT_MAX.
    user.SkipLevel(4);
    EXPECT_EQ(user.level, 7);
    user.level = 2;
    user.SkipLevel(4);
    EXPECT_EQ(user.level, 5);
    const Stackfall::LevelCompletionStats stats = user.CompleteLevel(9, 12.5f, 3.0f);
    EXPECT_EQ(user.level, 10);
    EXPECT_EQ(stats.timePersonal.rank, 0);
    EXPECT_FALSE(stats.bricksGlobal.newRecord);
    user.SkipLevel(INT_MAX);
    EXPECT_EQ(user.level, INT_MAX);

    for (auto [in, out] : {std::pair{-3, 0}, {0, 0}, {5, 5}, {7, 7}, {8, 7}}) {
        user.SetPlayerColor(in);
        EXPECT_EQ(user.playerFactionId, out);
    }
    // The profile's skin name is empty here too, and still an empty id must not count as a match.
    EXPECT_FALSE(user.IsSkinUsedByPlayer(""));
    EXPECT_FALSE(user.IsSkinUsedByPlayer("skin_red"));
    user.SetPlayerSkin("Skin_Red");
    EXPECT_TRUE(user.IsSkinUsedByPlayer("skin_RED"));
    EXPECT_FALSE(user.IsSkinUsedByPlayer("skin_blue"));
}

TEST_F(UserTest, TickValuesFromAFileCannotOverflowDateArithmetic) {
    // Adding a day to INT64_MAX overflows if done on raw ticks. That value counts as a watch or
    // claim in the future, which blocks the video and keeps the check-in from expiring; the
    // negative values count as long past.
    for (int64_t ticks : {INT64_MAX, INT64_MIN, int64_t(-1)}) {
        user.coinVideoAdLastWatchTicks = ticks;
        user.dailyCheckInLastTimeTicks = ticks;
        const bool future = ticks > 0;
        EXPECT_EQ(user.CanWatchRewardedVideo(), !future);
        EXPECT_EQ(user.GetRewardedVideoRemainingTimeString() == "???", future);
        EXPECT_EQ(user.IsDailyCheckInExpired(), !future);
        user.GetDailyCheckInCountdownString();
    }
}

TEST_F(UserTest, SaveAndLoadRoundTrip) {
    user.coins = 77;
    user.playerName = "Zed";
    user.AddWatchedVideoForProduct("pack_b", 2);
    ASSERT_TRUE(user.SaveSettings(Path()));
    const User back = User::LoadSettings(Path());
    // Comparing the serialized text covers every member the serializer writes, so a member added
    // there joins the check by itself.
    EXPECT_EQ(engine::JsonRecord::ToJson(back), engine::JsonRecord::ToJson(user));
    EXPECT_TRUE(log.entries().empty());
}

TEST_F(UserTest, RecordsOfProductsTheContentNoLongerHasAreKept) {
    Stackfall::GameDatabase db;
    db.skins.emplace_back().productName = "skin_red";
    user.FindOrAddPurchasedProduct("skin_gone").purchasedWithCoins = true;
    EXPECT_TRUE(user.AddWatchedVideoForProduct("pack_gone", 4));
    ASSERT_TRUE(user.SaveSettings(Path()));
    User back = User::LoadSettings(Path());
    // The database knows skin_red alone, so this is the step that could drop both records. Saving
    // and loading once more shows that they also last on disk.
    db.SyncPurchasedToUser(&back);
    ASSERT_TRUE(back.SaveSettings(Path()));
    back = User::LoadSettings(Path());
    ASSERT_EQ(back.purchasedProducts.size(), 2u);
    EXPECT_EQ(back.purchasedProducts[0].id, "skin_gone");
    EXPECT_TRUE(back.purchasedProducts[0].purchasedWithCoins);
    EXPECT_EQ(back.purchasedProducts[1].id, "pack_gone");
    EXPECT_EQ(back.purchasedProducts[1].adsWatched, 4);
}

TEST_F(UserTest, MissingFileGivesAFreshProfileSilently) {
    const User loaded = User::LoadSettings(Path());
    EXPECT_EQ(engine::JsonRecord::ToJson(loaded), engine::JsonRecord::ToJson(User()));
    EXPECT_TRUE(log.entries().empty());
    EXPECT_FALSE(fs::exists(Path()));
}

TEST_F(UserTest, UnreadableFileIsKeptAsideBeforeAFreshProfileReplacesIt) {
    std::ofstream(Path(), std::ios::binary) << "OVEN garbage that is no save file";
    // Suffix 1 is taken, so the bad file must go to suffix 2; reusing 1 would destroy the earlier
    // copy.
    std::ofstream(Path() + ".unreadable-1") << "an earlier casualty";
    const User loaded = User::LoadSettings(Path());
    EXPECT_EQ(loaded.coins, 0);
    // The file is moved, not copied, so the next save to this path cannot overwrite the unreadable
    // data.
    EXPECT_FALSE(fs::exists(Path()));
    std::ifstream kept(Path() + ".unreadable-2", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "OVEN garbage that is no save file");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Error decrypting from " + Path() + " : "));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "aside as " + Path() + ".unreadable-2"));
}

TEST_F(UserTest, PassPhraseIsASettingAndNeverLogged) {
    setenv(User::PASS_PHRASE_VARIABLE, "a different secret", 1);
    user.coins = 5;
    ASSERT_TRUE(user.SaveSettings(Path()));
    EXPECT_EQ(User::LoadSettings(Path()).coins, 5);
    unsetenv(User::PASS_PHRASE_VARIABLE);
    std::string error;
    // Has to run before LoadSettings, which moves an unreadable file aside and would leave nothing
    // here to try.
    EXPECT_FALSE(User::TryLoad(Path(), error));
    EXPECT_FALSE(error.empty());
    const User fresh = User::LoadSettings(Path());  // the default pass phrase cannot read it
    EXPECT_EQ(fresh.coins, 0);
    for (const engine::LogEntry& entry : log.entries()) {
        EXPECT_EQ(entry.message.find("a different secret"), std::string::npos);
        EXPECT_EQ(entry.message.find("kmDataLock"), std::string::npos);
    }
    EXPECT_EQ(error.find("kmDataLock"), std::string::npos);
}

TEST_F(UserTest, SaveCreatesTheDataFolder) {
    const std::string nested = (dir.path() / "a" / "b" / "settings.data").string();
    EXPECT_TRUE(user.SaveSettings(nested));
    EXPECT_TRUE(fs::exists(nested));
}

}  // namespace
