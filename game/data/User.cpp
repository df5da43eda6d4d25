/*
 * Keeps the player's profile: loads and saves it as an encrypted file, and applies the rules for
 * coins, power-ups, shop records, rewarded videos, daily check-ins and ad pacing. Operations that
 * raise events do so after their fields have changed, so listeners read a finished state. The
 * events are static, shared by all profiles. Time comes from the profile's clock and is stored as
 * ticks. No operation writes the file itself; the caller has to use SaveSettings.
 */
#include "game/data/User.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "game/data/CaseInsensitive.h"
#include "game/data/EncryptedFile.h"
#include "game/data/GameConstants.h"
#include "game/data/SystemClock.h"

namespace Stackfall {
namespace {

constexpr int MAX_PLAYER_COLOR = 7;  // faction ids run 0..7

int ClampToInt(int64_t value) {
    return static_cast<int>(std::clamp<int64_t>(value, INT_MIN, INT_MAX));
}

// The sum is made in 64 bits before it is clamped: INT_MAX - 1 plus 5 ends at INT_MAX instead of
// wrapping to a negative count.
void Add(int& field, int64_t amount) {
    field = ClampToInt(field + amount);
}

bool Exists(const std::string& path) {
    std::error_code ignored;
    // The link itself is looked at, not its target, so a dangling link still counts as a taken
    // name.
    return std::filesystem::symlink_status(path, ignored).type() != std::filesystem::file_type::not_found &&
           !ignored;
}

}  // namespace

const Clock* User::DefaultClock() {
    return &SystemClock::Instance();
}

void User::SetClock(const Clock* clock) {
    // Only the pointer is kept, so the clock must outlive this profile and its copies.
    clock_ = clock ? clock : DefaultClock();
}

std::string User::defaultFilePath() {
    return (engine::Application::persistentDataPath() / DEFAULT_USER_FILE_PATH).string();
}

std::string User::SavePassPhrase() {
    const char* setting = std::getenv(PASS_PHRASE_VARIABLE);
    // A variable that is set but empty counts as not set.
    return setting && *setting ? setting : SAVE_FILE_PASSWORD;
}

User User::LoadSettings() {
    return LoadSettings(defaultFilePath());
}

User User::LoadSettings(const std::string& filePath) {
    RemoveStrayTemporaries(filePath);
    if (std::optional<User> loaded = EncryptedFile::LoadFromFile<User>(filePath, SavePassPhrase()))
        return *loaded;
    // No file at all is simply a first run; only a file that is there but would not load is moved
    // away.
    if (Exists(filePath)) KeepAside(filePath, "unreadable");
    return User();
}

std::optional<User> User::TryLoad(const std::string& filePath, std::string& error) {
    std::ifstream in(filePath, std::ios::in | std::ios::binary);
    if (!in.is_open()) {
        error = "cannot open the file";
        return std::nullopt;
    }
    // Read into a local profile, so a failure part way through never hands out half-filled data.
    User user;
    if (!EncryptedFile::TryLoadToFromStream(user, in, SavePassPhrase(), error)) return std::nullopt;
    return user;
}

std::string User::KeepAside(const std::string& filePath, const std::string& tag) {
    for (int n = 1; n < 10000; ++n) {
        const std::string candidate = filePath + "." + tag + "-" + std::to_string(n);
        // Taken names are skipped because a rename would replace the file already there. For
        // settings.data and the tag "unreadable", the first name tried is
        // settings.data.unreadable-1.
        if (Exists(candidate)) continue;
        std::error_code error;
        std::filesystem::rename(filePath, candidate, error);
        if (error) {
            engine::Log::Error("Could not keep the save file {0} aside: {1}\n", filePath, error.message());
            return {};
        }
        engine::Log::Warning("Kept the save file {0} aside as {1}\n", filePath, candidate);
        return candidate;
    }
    engine::Log::Error("Could not keep the save file {0} aside: no free name\n", filePath);
    return {};
}

void User::RemoveStrayTemporaries(const std::string& filePath) {
    for (const std::string& stray : FileReplacer::RemoveStrayTemporaries(filePath))
        engine::Log::Warning("Removed {0}, left behind by an interrupted save\n", stray);
}

bool User::SaveSettings(FileReplacer& file) const {
    const std::filesystem::path folder = std::filesystem::path(file.target()).parent_path();
    // A folder that cannot be made shows in the replacer's own failure, with the system's reason.
    std::error_code ignored;
    // A bare file name has no parent folder, so there is nothing to create.
    if (!folder.empty()) std::filesystem::create_directories(folder, ignored);
    return EncryptedFile::SaveToFile(*this, file, SavePassPhrase());
}

bool User::SaveSettings(const std::string& filePath) const {
    FileReplacer file(filePath);
    return SaveSettings(file);
}

bool User::SaveSettings() const {
    return SaveSettings(defaultFilePath());
}

void User::SetPlayerSkin(const std::string& productName) {
    playerSkinName = productName;
}

void User::SetPlayerColor(int colorId) {
    // Ids out of range move to the nearest end: 9 becomes 7 and -1 becomes 0.
    playerFactionId = std::clamp(colorId, 0, MAX_PLAYER_COLOR);
}

bool User::IsSkinUsedByPlayer(const std::string& productName) const {
    // With no skin chosen nothing matches, not even an empty product name.
    return !playerSkinName.empty() && CaseInsensitive::Equals(playerSkinName, productName);
}

PurchasedProduct* User::FindPurchasedProduct(const std::string& id) {
    for (PurchasedProduct& product : purchasedProducts) {
        if (CaseInsensitive::Equals(product.id, id)) return &product;
    }
    return nullptr;
}

const PurchasedProduct* User::FindPurchasedProduct(const std::string& id) const {
    // Shares the search above; the cast is harmless because that search changes nothing.
    return const_cast<User*>(this)->FindPurchasedProduct(id);
}

// A missing record is added to the saved list with no videos and no purchase. No event is raised
// here; the callers do that once their own change is complete.
PurchasedProduct& User::FindOrAddPurchasedProduct(const std::string& id) {
    if (PurchasedProduct* found = FindPurchasedProduct(id)) return *found;
    purchasedProducts.push_back(PurchasedProduct{id, 0, false});
    return purchasedProducts.back();
}

bool User::AddWatchedVideoForProduct(const std::string& id, int points) {
    // Only counts. Whether the item is now unlocked is decided when
    // ShopItemDefinition::SyncRecordToUser compares this count with the item's videoAdPrice.
    Add(FindOrAddPurchasedProduct(id).adsWatched, points);
    onPurchaseListChanged.Raise();
    return true;
}

bool User::PurchaseProductWithCoins(const std::string& id, int price) {
    const PurchasedProduct* existing = FindPurchasedProduct(id);
    // An item already paid for is never charged twice, while a record that so far only counts
    // videos can still be bought.
    if (existing && existing->purchasedWithCoins) return false;
    if (price < 0 || coins < price) return false;
    // Coins and item change together before anyone hears of either: a listener never sees one without
    // the other.
    Add(coins, -int64_t(price));
    FindOrAddPurchasedProduct(id).purchasedWithCoins = true;
    Add(coinsSpentOnSkins, price);
    onCoinsChanged.Raise();
    onPurchaseListChanged.Raise();
    return true;
}

void User::AddCoins(int coinsToAdd, CoinSource source) {
    Add(coins, coinsToAdd);
    // These totals record where coins came from; spending does not reduce them.
    if (source == CoinSource::Earned) Add(coinsEarned, coinsToAdd);
    if (source == CoinSource::Bonus) Add(coinsFromBonuses, coinsToAdd);
    onCoinsChanged.Raise();
}

// Charges the balance only; the coinsSpentOn totals are kept by the purchase operations.
bool User::SpendCoins(int amount) {
    if (coins < amount) return false;
    Add(coins, -int64_t(amount));
    onCoinsChanged.Raise();
    return true;
}

// The one place that ties a kind to its counter, so reading and changing cannot disagree. A value
// outside the enum gives null, which callers treat as a count of 0 or a refusal.
int* User::PowerUpCount(PowerUpType type) {
    switch (type) {
        case PowerUpType::Power:
            return &superPowerCount;
        case PowerUpType::Speed:
            return &superSpeedCount;
        case PowerUpType::Magnet:
            return &magnetCount;
        case PowerUpType::Lock:
            return &bridgeProtectionCount;
    }
    return nullptr;
}

int User::GetPowerUpQuantity(PowerUpType type) const {
    const int* count = const_cast<User*>(this)->PowerUpCount(type);
    return count ? *count : 0;
}

bool User::AddPowerUp(PowerUpType type, int quantity) {
    int* count = PowerUpCount(type);
    if (quantity <= 0 || !count) return false;
    Add(*count, quantity);
    onPowerUpsChanged.Raise();
    return true;
}

bool User::UsePowerUp(PowerUpType type) {
    Add(purchasedItemsUsed, 1);
    int* count = PowerUpCount(type);
    if (!count || *count <= 0) return false;
    --*count;
    return true;
}

// One total serves all kinds, and the held counts stay as they are, since a picked-up item never
// entered them.
void User::OnUsedPickedUpPowerUp(PowerUpType) {
    Add(pickedUpItemsUsed, 1);
}

bool User::PurchasePowerUp(PowerUpType type, int unitPrice, int quantity) {
    int* count = PowerUpCount(type);
    if (unitPrice <= 0 || quantity <= 0 || !count) return false;
    // In 64 bits: a large quantity must not wrap round to a small or negative price. Units that would
    // not fit the held count could never be stored, so they are not sold.
    const int64_t total = int64_t(unitPrice) * quantity;
    // For example, 50,000 units at 50,000 coins cost 2,500,000,000, which is above INT_MAX and
    // refused; in 32 bits the price would have come out negative.
    if (total > INT_MAX || coins < total || int64_t(*count) + quantity > INT_MAX) return false;
    Add(coins, -total);
    Add(coinsSpentOnItems, total);
    Add(itemsPurchased, quantity);
    Add(*count, quantity);
    onCoinsChanged.Raise();
    onPowerUpsChanged.Raise();
    return true;
}

void User::OnWatchedRewardedVideo() {
    coinVideoAdLastWatchTicks = Now().ticks();
}

DateTime User::GetLastRewardedVideoWatchDate() const {
    return DateTime(coinVideoAdLastWatchTicks);
}

TimeSpan User::GetRewardedVideoWaitTimeSpan() const {
    return TimeSpan::FromMinutes(GameConstants::rewardedVideoIntervalInMinutes);
}

bool User::CanWatchRewardedVideo() const {
    const DateTime last = GetLastRewardedVideoWatchDate();
    const DateTime now = Now();
    // A last watch in the future means the clock has been set back; the video stays unavailable
    // until the clock has passed that moment plus the wait.
    if (last > now) return false;
    return last + GetRewardedVideoWaitTimeSpan() < now;
}

// Meant for when CanWatchRewardedVideo is false. Once the wait is over the difference is negative,
// and the text, which carries no sign, would count upwards.
std::string User::GetRewardedVideoRemainingTimeString() const {
    const DateTime last = GetLastRewardedVideoWatchDate();
    const DateTime now = Now();
    if (last > now) return "???";
    return (last + GetRewardedVideoWaitTimeSpan() - now).ToClockString();
}

DateTime User::GetNextDailyRewardTime() const {
    // Counts from the date of the last claim, not its hour: after a claim at 23:50 the next reward
    // is due ten minutes later.
    return DateTime(dailyCheckInLastTimeTicks).Date() + TimeSpan::FromDays(1);
}

DateTime User::GetDailyRewardExpirationTime() const {
    return GetNextDailyRewardTime() + TimeSpan::FromHours(24);
}

bool User::IsDailyCheckInCountDownDone() const {
    return Now() > GetNextDailyRewardTime();
}

bool User::IsDailyCheckInExpired() const {
    return Now() > GetDailyRewardExpirationTime();
}

// dailyCheckInCurDay is the next day to claim, counted from 0: at 3, days 0 to 2 show as claimed.
// After a full run it equals DailyCheckInDays, and the marks stay until the countdown ends, then
// clear for a new run.
bool User::IsDailyRewardClaimed(int day) const {
    if (IsDailyCheckInExpired() || day >= dailyCheckInCurDay) return false;
    if (dailyCheckInCurDay < GameConstants::DailyCheckInDays) return true;
    return !IsDailyCheckInCountDownDone();
}

bool User::IsDailyRewardActive(int day) const {
    // A missed window restarts the run at day 0. A fresh profile, whose last claim is at tick 0,
    // takes this path too and can claim at once.
    if (IsDailyCheckInExpired()) return day == 0;
    if (!IsDailyCheckInCountDownDone()) return false;
    return day == dailyCheckInCurDay || (day == 0 && dailyCheckInCurDay >= GameConstants::DailyCheckInDays);
}

bool User::ClaimDailyCheckIn(int day, int reward) {
    if (!IsDailyRewardActive(day)) return false;
    const int64_t next = int64_t(day) + 1;
    dailyCheckInCurDay = next > GameConstants::DailyCheckInDays ? 0 : static_cast<int>(next);
    // Restarts the countdown, which is what makes a second claim straight afterwards refuse.
    dailyCheckInLastTimeTicks = Now().ticks();
    Add(coins, reward);
    Add(coinsFromBonuses, reward);
    onCoinsChanged.Raise();
    return true;
}

std::string User::GetDailyCheckInCountdownString() const {
    const DateTime next = GetNextDailyRewardTime();
    const DateTime now = Now();
    // Empty once the reward is due. At the exact due moment the text is still 00:00:00, in step
    // with IsDailyCheckInCountDownDone, which also needs a later time.
    if (now > next) return "";
    return (next - now).ToClockString();
}

void User::SkipLevel(int globalLevelId) {
    // Ids start at 0 and level is a count, so finishing id 4 gives 5. The maximum keeps a replay
    // of an earlier level from lowering progress.
    level = std::max(level, ClampToInt(int64_t(globalLevelId) + 1));
}

// Time and extra bricks are not used: only progress changes, and the returned stats are the
// defaults.
LevelCompletionStats User::CompleteLevel(int globalLevelId, float, float) {
    SkipLevel(globalLevelId);
    return LevelCompletionStats{};
}

void User::OnLevelEnded() {
    Add(interstitialLevelCount, 1);
}

bool User::ShouldDisplayInterstitialAd() const {
    if (level < GameConstants::InterstitialAdStartLevel) return false;
    // The first ad does not wait for the interval; later ones need InterstitialAdLevelInterval
    // ended levels since the last ad.
    return interstitialAdsWatched <= 0 ||
           interstitialLevelCount >= GameConstants::InterstitialAdLevelInterval;
}

bool User::ShouldDisplayNonSkippableInterstitialAd() const {
    // Ask before OnInterstitialAdWatched, which raises the count and so ends the first-ad case.
    return GameConstants::InterstitialAdFirstCantBeSkipped && interstitialAdsWatched <= 0;
}

void User::OnInterstitialAdWatched() {
    // The next interval is counted from this ad.
    interstitialLevelCount = 0;
    Add(interstitialAdsWatched, 1);
}

}  // namespace Stackfall
