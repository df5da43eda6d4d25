/*
 * Plays the daily check-in from the map button to the payment, with the date under the test's
 * control. The fixture hands its manual clock to the profile, and tests move that clock or write
 * the claim state directly, then leave and reopen the screen so that it reads the new state.
 * Results are read from the tile looks, the coins, the queued analytics events and a record of
 * started clips. That record is built by polling the audio sources, so frames have to run through
 * Watch for sounds to be noticed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "MenuTestFixture.h"
#include "content/scenes/DailyCheckInScreenLayout.h"
#include "content/scenes/MapScreenLayout.h"
#include "content/scenes/SettingsScreenLayout.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/services/Analytics.h"
#include "game/app/DailyCheckInScreen.h"
#include "game/app/DailyRewardItem.h"
#include "game/app/MainMenu.h"
#include "game/app/MapScreen.h"
#include "game/data/DateTime.h"
#include "game/data/ManualClock.h"
#include "game/data/TimeSpan.h"

namespace {

using engine::Analytics;
using Stackfall::DateTime;
using Stackfall::TimeSpan;
using Layout = Stackfall::DailyCheckInScreenLayout;
using Stackfall::UI::DailyCheckInScreen;

// All dates lie in one month, so tests can name a moment by its day and time alone.
DateTime At(int day, int hour, int minute = 0, int second = 0) {
    return DateTime::FromCivil(2026, 3, day, hour, minute, second);
}

// The daily check-in driven through the real menus, on a clock the test sets.
class DailyCheckInTest : public stackfall_test::MenuTestFixture {
protected:
    static std::string Menu(const std::string& below) { return std::string(MENU) + "/" + below; }
    static std::string Tile(int day) { return Menu(Layout::DayTile(day)); }

    // The profile exists only after Start, and it must have the test's clock before the map and
    // the screen first ask what is due.
    void Open() {
        Start();
        user().SetClock(&clock);
        EnterMap();
        OpenFromMap();
    }
    void OpenFromMap() {
        // A failed ASSERT in a helper leaves only the helper; the test itself carries on and fails
        // further down as well.
        ASSERT_TRUE(driver.Press(Menu(Stackfall::MapScreenLayout::GIFT_BUTTON)));
        Watch(1);
    }
    void Leave() {
        ASSERT_TRUE(driver.Press(Menu(Layout::BACK_BUTTON)));
        // Forty frames, about two thirds of a second, let the change back to the map finish before
        // the next press.
        Watch(40);
    }
    DailyCheckInScreen& screen() const { return *app()->mainMenu->giftScreen; }
    // A profile part way through a run of days: `next` is due from the midnight after `last`.
    void Claimed(int next, DateTime last) {
        // Claimed(3, At(9, 12)) means days 0 to 2 are paid and day 3 is due on the 10th. An open
        // screen keeps its old look, hence the Leave and OpenFromMap that follow in the tests.
        user().dailyCheckInCurDay = next;
        user().dailyCheckInLastTimeTicks = last.ticks();
    }

    // What each tile shows, day 0 first: c(laimable), d(one), -(neither), ? (a mix of looks).
    std::string Tiles() const {
        std::string looks;
        for (int day = 0; day < 7; ++day) {
            const std::string tile = Tile(day);
            // A look counts only when all its parts are active together, so a half-switched tile
            // is not taken for a finished one.
            const bool claim = driver.IsActive(tile + "/ClaimBox") && driver.IsActive(tile + "/WaitingImage");
            const bool done = driver.IsActive(tile + "/ClaimedOverlay") && driver.IsActive(tile + "/ClaimedCheck") &&
                              driver.IsActive(tile + "/ClaimedImage");
            const bool later = driver.IsActive(tile + "/DisabledImage");
            // The three flags add up as 0 or 1 each, and only a sum of exactly 1 names a look. A
            // tile with none of them complete gives 0 and so also reads as '?'.
            looks += claim + done + later != 1 ? '?' : claim ? 'c' : done ? 'd' : '-';
        }
        return looks;
    }

    // Runs frames one by one, noting every clip that a speaker of the application starts.
    void Watch(int frames) {
        // Sources are polled after each single frame, because a short clip that started and ended
        // within a larger batch would go unnoticed.
        for (int i = 0; i < frames; ++i) {
            driver.Frames(1);
            NoteStarts();
        }
    }
    // Can also be called without running a frame, right after a press, to catch a clip that the
    // press itself started.
    void NoteStarts() {
        std::vector<const engine::AudioSource*> now;
        for (engine::GameObject* root : app()->gameObject()->scene()->GetRootGameObjects())
            for (engine::AudioSource* source : root->GetComponentsInChildren<engine::AudioSource>(true)) {
                // The menu music plays on its own account and would otherwise be counted among the
                // interface's sounds.
                if (source == app()->mainMenu->bgmSource.Get() || !source->isPlaying()) continue;
                // A source seen for the first time gets a fresh entry marked as not playing, so
                // its first clip counts as a start.
                auto& last = playing_[source];
                // A source heard anew: it was silent, or it went back to the start of a (new) clip.
                if (last.clip != source->clip.get() || source->time() < last.time || !last.playing)
                    started.push_back(source->clip.get());
                // The stored position is what reveals a restart: 0.30 at the last look and 0.02
                // now counts again. A looping clip that wraps round is counted the same way.
                last = {source->clip.get(), source->time(), true};
            }
        // Without this, a clip that stopped and was later played again could pass for one that had
        // never stopped.
        for (auto& [source, last] : playing_)
            if (!source->isPlaying()) last.playing = false;
    }
    // Clips are matched by address and counted since the test last cleared the list.
    int Starts(const std::shared_ptr<const engine::AudioClip>& clip) const {
        return static_cast<int>(std::count(started.begin(), started.end(), clip.get()));
    }
    int ClaimEvents() const {
        int count = 0;
        for (const auto& event : Analytics::Get().queued()) count += event.name == "Daily CheckIn Claim";
        return count;
    }
    // Presses the tile and lets the pop-up, the shower and the payment run out.
    void Claim(int day) {
        ASSERT_TRUE(driver.Press(Tile(day)));
        NoteStarts();
        Settle();
    }
    void Settle() {
        // The limit of 600 frames, about ten seconds, turns a claim that never ends into a failure
        // instead of a hang.
        for (int i = 0; i < 600 && screen().isClaiming(); ++i) Watch(1);
        ASSERT_FALSE(screen().isClaiming());
        Watch(2);
    }

    // The state of one source at the last poll; the clip pointer is only compared, never followed.
    struct Heard {
        const engine::AudioClip* clip = nullptr;
        float time = 0.0f;
        bool playing = false;
    };
    // Every source noted here is asked again at each poll, so it has to stay alive for as long as
    // the test keeps watching.
    std::map<const engine::AudioSource*, Heard> playing_;
    std::vector<const engine::AudioClip*> started;
    Stackfall::ManualClock clock{At(10, 15, 30)};
};

TEST_F(DailyCheckInTest, ANewProfileClaimsDayZeroOnceAndCountsDownToTheNextMidnight) {
    Open();
    EXPECT_TRUE(driver.IsActive(Menu(Layout::SCREEN)));
    EXPECT_EQ(Tiles(), "c------");
    EXPECT_EQ(driver.ReadText(Menu(Layout::DayAmount(6))), "1,500");
    // Payments are checked against this starting balance, so the test does not depend on what a
    // new profile owns.
    const int coins = user().coins;

    // Drops the clips noted while the screen was opening.
    started.clear();
    ASSERT_TRUE(driver.Press(Tile(0)));
    // A second tap while the pop-up comes down, through the tile itself: the claim already runs.
    screen().rewardItems[0]->OnPressed();
    ASSERT_TRUE(screen().isClaiming());
    EXPECT_TRUE(driver.IsActive(Menu(Layout::POPUP)));
    EXPECT_EQ(driver.ReadText(Menu(Layout::POPUP_AMOUNT)), "+100");
    // Back waits for the claim, so the shower and its payment are not dropped.
    driver.Press(Menu(Layout::BACK_BUTTON));
    Watch(30);
    EXPECT_EQ(user().coins, coins) << "paid before the shower arrived";
    // Another press once the claim is well under way; it must be ignored like the earlier one.
    screen().rewardItems[0]->OnPressed();
    Settle();

    EXPECT_TRUE(driver.IsActive(Menu(Layout::SCREEN)));
    EXPECT_FALSE(driver.IsActive(Menu(Layout::POPUP)));
    EXPECT_EQ(user().coins, coins + 100);
    EXPECT_EQ(user().coinsFromBonuses, 100);
    // One sound, one event and one payment of 100 must remain from the repeated presses.
    EXPECT_EQ(Starts(screen().rewardClaimSound), 1);
    ASSERT_EQ(ClaimEvents(), 1);
    const auto& event = Analytics::Get().queued().back();
    EXPECT_EQ(event.parameters.at("Day"), engine::AnalyticsValue(0));
    EXPECT_EQ(event.parameters.at("Amount"), engine::AnalyticsValue(100));
    EXPECT_EQ(Tiles(), "d------");
    // From 15:30 to midnight is 8 hours 30 minutes. The text can be compared exactly because
    // running frames does not move the manual clock.
    EXPECT_EQ(driver.ReadText(Menu(Layout::COUNTDOWN)), "Next reward in 08:30:00");
    EXPECT_EQ(driver.ReadText(Menu(Layout::COINS)), std::to_string(coins + 100));
}

TEST_F(DailyCheckInTest, DayThreeClaimedAt2359IsFollowedByDayFourForOneDayThenTheRunStartsOver) {
    clock.Set(At(10, 23, 59));
    Open();
    Claimed(3, At(9, 12));
    Leave();
    OpenFromMap();
    ASSERT_EQ(Tiles(), "dddc---");
    Claim(3);
    EXPECT_EQ(Tiles(), "dddd---");
    EXPECT_EQ(driver.ReadText(Menu(Layout::COUNTDOWN)), "Next reward in 00:01:00");

    struct Case {
        DateTime now;
        const char* tiles;
    };
    // The cases build on the claim above, which left day 4 due on the 11th. One second into that
    // day and its last second both allow it; one second into the 12th the run has lapsed and day 0
    // is due.
    for (const Case& c : {Case{At(11, 0, 0, 1), "ddddc--"}, Case{At(11, 23, 59, 59), "ddddc--"},
                          Case{At(12, 0, 0, 1), "c------"}}) {
        clock.Set(c.now);
        Leave();
        OpenFromMap();
        Watch(2);
        EXPECT_EQ(Tiles(), c.tiles) << c.now.ticks();
    }
}

TEST_F(DailyCheckInTest, AfterDaySixEveryTileShowsClaimedUntilMidnightThenANewRunBegins) {
    Open();
    Claimed(6, At(9, 20));
    Leave();
    OpenFromMap();
    ASSERT_EQ(Tiles(), "ddddddc");
    ASSERT_TRUE(driver.Press(Tile(6)));
    EXPECT_EQ(driver.ReadText(Menu(Layout::POPUP_AMOUNT)), "+1,500");
    Settle();
    // The counter goes one past the last day, which is why no tile is left claimable until
    // midnight.
    EXPECT_EQ(user().dailyCheckInCurDay, 7);
    EXPECT_EQ(Tiles(), "ddddddd");

    clock.Set(At(11, 0, 0, 1));
    Leave();
    OpenFromMap();
    EXPECT_EQ(Tiles(), "c------");
}

TEST_F(DailyCheckInTest, ATileNotDueSoundsBlockedAndOpensNoPopUp) {
    Open();
    const int coins = user().coins;
    started.clear();
    ASSERT_TRUE(driver.Press(Tile(2)));
    NoteStarts();
    // A full second is watched, so a pop-up that opened late would be caught too.
    Watch(60);
    EXPECT_EQ(Starts(app()->blockedSound), 1);
    EXPECT_FALSE(driver.IsActive(Menu(Layout::POPUP)));
    EXPECT_FALSE(screen().isClaiming());
    EXPECT_EQ(user().coins, coins);
    EXPECT_EQ(ClaimEvents(), 0);
}

TEST_F(DailyCheckInTest, TheCountDownReachingZeroWhileOpenOrBeforeOpeningSoundsOnceAndFreesTheDueTile) {
    clock.Set(At(10, 23, 59, 58));
    Open();
    Claimed(2, At(10, 9));
    Leave();
    OpenFromMap();
    Watch(2);
    ASSERT_EQ(Tiles(), "dd-----");
    // The clock stands at 23:59:58, two seconds before the next day.
    ASSERT_EQ(driver.ReadText(Menu(Layout::COUNTDOWN)), "Next reward in 00:00:02");

    started.clear();
    clock.Set(At(11, 0, 0, 1));
    Watch(31);  // just over the half second between looks at the count-down
    EXPECT_EQ(Starts(app()->okSound), 1);
    EXPECT_FALSE(driver.IsActive(Menu(Layout::COUNTDOWN)));
    EXPECT_EQ(Tiles(), "ddc----");
    // Two more seconds cover several further looks at the count-down, none of which may sound
    // again.
    Watch(120);
    EXPECT_EQ(Starts(app()->okSound), 1);

    // Opened while the reward is already due: the same within the first half second (its sound
    // restarts the map button's one in the same frame), and nothing more after.
    Leave();
    ASSERT_TRUE(driver.Press(Menu(Stackfall::MapScreenLayout::GIFT_BUTTON)));
    // One frame short of the half second, so the tile has to be free before a regular look at the
    // count-down would be due.
    Watch(29);
    EXPECT_FALSE(driver.IsActive(Menu(Layout::COUNTDOWN)));
    EXPECT_EQ(Tiles(), "ddc----");
    started.clear();
    Watch(120);
    EXPECT_EQ(Starts(app()->okSound), 0);
}

TEST_F(DailyCheckInTest, AClaimRefusedMidPopUpPaysNothingSoundsNothingAndResyncsTheTiles) {
    clock.Set(At(10, 23, 59, 50));
    Open();
    Claimed(3, At(9, 8));
    Leave();
    OpenFromMap();
    ASSERT_EQ(Tiles(), "dddc---");
    const int coins = user().coins;
    started.clear();
    ASSERT_TRUE(driver.Press(Tile(3)));
    // Midnight passes while the pop-up shows and the whole next day is gone: the run has expired.
    clock.Set(At(12, 0, 0, 1));
    Settle();
    EXPECT_FALSE(screen().isClaiming());
    EXPECT_FALSE(driver.IsActive(Menu(Layout::POPUP)));
    EXPECT_EQ(user().coins, coins);
    // The lapse is not written to the profile: the stored day stays 3 while the tiles already show
    // a new run.
    EXPECT_EQ(user().dailyCheckInCurDay, 3);
    EXPECT_EQ(Starts(screen().rewardClaimSound), 0);
    EXPECT_EQ(ClaimEvents(), 0);
    EXPECT_EQ(Tiles(), "c------");
}

TEST_F(DailyCheckInTest, AClockSetBackBeforeTheLastClaimShowsTheProfilesRulesAndNeverPaysTwice) {
    Open();
    Claimed(4, At(10, 10));
    clock.Set(At(8, 22));
    Leave();
    OpenFromMap();
    Watch(40);
    // Days 0 to 3 stay claimed, but day 4 is not offered, since the clock is earlier than the
    // claim it follows.
    EXPECT_EQ(Tiles(), "dddd---");
    const int coins = user().coins;
    // Whether a press lands does not matter here; only its effect on coins and events is checked.
    for (int day = 0; day < 7; ++day) driver.Press(Tile(day));
    Watch(60);
    EXPECT_FALSE(screen().isClaiming());
    EXPECT_EQ(user().coins, coins);
    EXPECT_EQ(ClaimEvents(), 0);
    // Compared with the profile's own text, so the test requires that the two agree without fixing
    // the wording for this odd case.
    EXPECT_EQ(driver.ReadText(Menu(Layout::COUNTDOWN)), "Next reward in " + user().GetDailyCheckInCountdownString());
}

TEST_F(DailyCheckInTest, WithTheSoundSwitchOffAClaimStartsNoClipButStillPays) {
    Open();
    app()->SetSoundOn(false);
    const int coins = user().coins;
    started.clear();
    Claim(0);
    EXPECT_EQ(user().coins, coins + 100);
    EXPECT_TRUE(started.empty()) << started.size() << " clips started";
    EXPECT_EQ(ClaimEvents(), 1);

    // Switched back on, the next claim's shower is heard again.
    app()->SetSoundOn(true);
    clock.Set(At(11, 9));
    Leave();
    OpenFromMap();
    started.clear();
    Claim(1);
    EXPECT_EQ(Starts(screen().rewardClaimSound), 1);
    // The loop is counted again each time it wraps, so only a lower bound can be given.
    EXPECT_GE(Starts(screen().coinFountain->loopingSound), 1);

    // Switched off while the shower's loop plays: the loop stops and the last chime stays silent.
    clock.Set(At(12, 9));
    Leave();
    OpenFromMap();
    ASSERT_TRUE(driver.Press(Tile(2)));
    engine::AudioSource* speaker = nullptr;
    // The shower's loop starts some time after the press, so the test polls for it frame by frame,
    // for at most two seconds.
    for (int i = 0; i < 120 && !speaker; ++i) {
        Watch(1);
        engine::AudioSource* source = screen().coinFountain->soundSource.Get();
        if (source && source->isPlaying()) speaker = source;
    }
    ASSERT_NE(speaker, nullptr) << "the shower's loop never started";
    app()->SetSoundOn(false);
    // Cleared right after the switch, so whatever starts from here on breaks the silence.
    started.clear();
    EXPECT_FALSE(speaker->isPlaying());
    Settle();
    EXPECT_TRUE(started.empty()) << started.size() << " clips started";
    EXPECT_EQ(user().dailyCheckInCurDay, 3);
}

TEST_F(DailyCheckInTest, AClaimCutShortBeforeItsPaymentLeavesTheDayClaimableAndPaysOnlyOnTheNextClaim) {
    Open();
    user().coins = 40;
    const int coins = user().coins;
    ASSERT_TRUE(driver.Press(Tile(0)));
    Watch(40);
    ASSERT_TRUE(screen().isClaiming());
    // Something else takes the menu over mid-shower, and the game goes to the background.
    app()->mainMenu->EnterTitleScreen();
    // Makes the application save at this moment; the profile loaded below then shows what an
    // interrupted claim leaves on disk.
    app()->OnApplicationPause(true);
    // Runs on for several seconds, so a payment still pending from the dropped claim would show
    // up.
    Watch(400);
    EXPECT_FALSE(screen().IsRunning());
    EXPECT_EQ(user().coins, coins);
    EXPECT_EQ(ClaimEvents(), 0);
    const Stackfall::User saved = Stackfall::User::LoadSettings();
    // Day and coins are both unchanged on disk, so the interrupted claim neither pays nor uses up
    // the day.
    EXPECT_EQ(saved.dailyCheckInCurDay, 0);
    EXPECT_EQ(saved.coins, coins);

    EnterMap();
    OpenFromMap();
    EXPECT_EQ(Tiles(), "c------");
    Claim(0);
    EXPECT_EQ(user().coins, coins + 100);
    EXPECT_EQ(ClaimEvents(), 1);
}

TEST_F(DailyCheckInTest, WithoutPopUpTweenerOrFountainAClaimPaysAtOnce) {
    Open();
    // Both animated parts are optional. Without them there is nothing to wait for.
    screen().rewardPopUpPanelTweener = nullptr;
    screen().coinFountain = nullptr;
    const int coins = user().coins;
    ASSERT_TRUE(driver.Press(Tile(0)));
    // No frame has run since the press, so the payment must happen within it.
    EXPECT_EQ(user().coins, coins + 100);
    EXPECT_FALSE(screen().isClaiming());
    EXPECT_FALSE(driver.IsActive(Menu(Layout::POPUP)));
    EXPECT_EQ(Tiles(), "d------");
}

TEST_F(DailyCheckInTest, TheMapsDailyAndSettingsButtonsOpenTheirScreensAndTheDotHidesAfterTheClaim) {
    Start();
    user().SetClock(&clock);
    EnterMap();
    const std::string dot = Menu(Stackfall::MapScreenLayout::NOTIFICATION_DOT);
    EXPECT_TRUE(driver.IsActive(dot));
    EXPECT_TRUE(driver.IsPressable(Menu(Stackfall::MapScreenLayout::GIFT_BUTTON)));
    EXPECT_FALSE(driver.Exists(Menu(Stackfall::MapScreenLayout::GIFT_BUTTON) + "/SoonTag"));
    EXPECT_FALSE(driver.Exists(Menu(Stackfall::MapScreenLayout::SETTINGS_BUTTON) + "/SoonTag"));

    OpenFromMap();
    EXPECT_FALSE(driver.IsActive(MAP));
    Claim(0);
    Leave();
    EXPECT_FALSE(driver.IsActive(Menu(Layout::SCREEN)));
    ASSERT_TRUE(driver.IsActive(MAP));
    EXPECT_EQ(app()->mainMenu->GetSubState(), app()->mainMenu->mapScreen.Get());
    EXPECT_FALSE(driver.IsActive(dot));

    // Moves to the next day while the map is already showing. The trip through the settings screen
    // below makes the map open again and refresh its dot.
    clock.Set(At(11, 8));
    ASSERT_TRUE(driver.Press(Menu(Stackfall::MapScreenLayout::SETTINGS_BUTTON)));
    Watch(40);
    EXPECT_TRUE(driver.IsActive(Stackfall::SettingsScreenLayout::MENU_PATH));
    ASSERT_TRUE(driver.Press(std::string(Stackfall::SettingsScreenLayout::MENU_PATH) + "/" +
                             Stackfall::SettingsScreenLayout::BACK_BUTTON));
    Watch(40);
    EXPECT_FALSE(driver.IsActive(Stackfall::SettingsScreenLayout::MENU_PATH));
    EXPECT_TRUE(driver.IsActive(MAP));
    // The map looks again each time it opens: the next day's reward is due.
    EXPECT_TRUE(driver.IsActive(dot));
}

}  // namespace
