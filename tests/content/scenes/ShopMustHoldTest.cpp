/*
 * Checks the shop, the wardrobe and the free-coin screen as opened from the title, the map and a
 * running match. Tests press buttons at their scene paths and step frames until a screen has shown
 * or gone. The daily video reward is timed by a clock the fixture owns, so the reward's time moves
 * by hand while frames are stepped separately. Over a match, an open shop or coin screen has to
 * stop time, pause the level and hide the touch stick, and going back has to undo all three.
 */
#include <gtest/gtest.h>

#include <string>

#include "MenuTestFixture.h"
#include "content/racers/RacerContent.h"
#include "content/scenes/CoinShopScreenLayout.h"
#include "content/scenes/GameplayHudLayout.h"
#include "content/scenes/LevelScene.h"
#include "content/scenes/MapScreenLayout.h"
#include "content/scenes/PowerUpShopScreenLayout.h"
#include "content/scenes/PurchaseScreenLayout.h"
#include "content/scenes/ShopScreenLayout.h"
#include "content/scenes/TitleScreenLayout.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/input/TouchControlsRig.h"
#include "engine/services/AdvertService.h"
#include "engine/services/Analytics.h"
#include "game/app/GameplayMode.h"
#include "game/data/ManualClock.h"
#include "game/data/TimeSpan.h"
#include "game/level/Level.h"
#include "game/shop/CoinBar.h"
#include "game/shop/CoinShopScreen.h"

namespace stackfall_test {
namespace {

using engine::AdvertOutcome;
using Stackfall::DateTime;
using Stackfall::TimeSpan;
using Stackfall::CoinShopScreenLayout;
using Stackfall::ShopScreenLayout;

std::string Below(const char* root, const std::string& below) { return std::string(root) + "/" + below; }

// The shop and the free-coin screen driven through the real application scene, headless.
class ShopMustHoldTest : public MenuTestFixture {
protected:
    static std::string Coin(const char* below) { return Below(CoinShopScreenLayout::PATH, below); }
    static std::string Tab(const char* page, const char* tab) { return Below(page, tab); }

    // From here on the reward's cool-down moves only when a test advances the clock, however many
    // frames it steps. The clock is handed over by address, so the user reads the fixture's own
    // member.
    void StartOnClock() {
        Start();
        user().SetClock(&clock);
    }
    void OpenCoinScreenFromTitle() {
        ASSERT_TRUE(driver.Press(Below(TITLE, Stackfall::TitleScreenLayout::COIN_BAR)));
        Step(1);
        ASSERT_TRUE(driver.IsActive(CoinShopScreenLayout::PATH));
    }
    // Until the advert overlay has answered and gone; its failure card waits for its close button.
    void WaitForAdvert() {
        const std::string close = "GameRoot/UI/AdOverlay/Cards/FailurePanel/CloseButton";
        // Two frames first, so that the overlay asked for by the press can appear. Without them
        // the loop might find it inactive and end before the advert had begun.
        Step(2);
        // Up to 600 frames, ten seconds. Running out is not reported by the loop but by the check
        // after it.
        for (int i = 0; i < 600 && driver.IsActive("GameRoot/UI/AdOverlay"); ++i) {
            if (driver.IsActive(close)) driver.Press(close);
            Step(1);
        }
        ASSERT_FALSE(driver.IsActive("GameRoot/UI/AdOverlay"));
    }
    void SetAdverts(AdvertOutcome outcome) { engine::AdvertService::Get().simulation.outcome = outcome; }
    // Holds the last clip set on the system sound source, which is how a refusal is told from a
    // press that did nothing.
    const engine::AudioClip* lastSystemClip() const { return app()->systemSoundSource->clip.get(); }
    int EventCount(const std::string& name) const {
        int count = 0;
        for (const auto& event : engine::Analytics::Get().queued()) count += event.name == name ? 1 : 0;
        return count;
    }

    // A match of the first level in progress.
    void PlayFirstLevel() {
        // Scenes and racers are registered before the application starts, as the level is loaded
        // from them later.
        Stackfall::LevelScene::Register(SourceContent());
        Stackfall::RacerContent::Register();
        Start();
        EnterMap();
        ASSERT_TRUE(driver.Press(MarkerPath(MEADOWS, 1)));
        const std::string start = "GameRoot/UI/Gameplay/LevelStartScreen";
        // This loop and the one below stop early when their condition holds. If the frames run out
        // instead, the press or the ASSERT that follows fails.
        for (int i = 0; i < 600 && !driver.IsActive(start); ++i) Step(1);
        ASSERT_TRUE(driver.Press(start + "/StartButton"));
        for (int i = 0; i < 600 && !mode()->level()->matchInProgress; ++i) Step(1);
        ASSERT_TRUE(mode()->level()->matchInProgress);
    }
    Stackfall::GameplayMode* mode() const { return app()->gameplayMode.Get(); }
    bool StickShown() const { return mode()->inputRig->isShown(); }
    // Time scale, pause flag and stick are checked together because they have to change together:
    // a match whose time runs while the level still counts as paused fails here.
    void ExpectMatchRuns() const {
        EXPECT_EQ(engine::Time::timeScale(), 1.0f);
        EXPECT_FALSE(mode()->level()->matchPaused);
        EXPECT_TRUE(StickShown());
    }
    // The exact counterpart of ExpectMatchRuns. It uses EXPECT, so one failure still lets the
    // other two be reported.
    void ExpectMatchFrozen() const {
        EXPECT_EQ(engine::Time::timeScale(), 0.0f);
        EXPECT_TRUE(mode()->level()->matchPaused);
        EXPECT_FALSE(StickShown());
    }

    // A fixed starting point, so that the countdown texts do not depend on when the tests are run.
    Stackfall::ManualClock clock{DateTime::FromCivil(2026, 3, 10, 12, 0, 0)};
};

TEST_F(ShopMustHoldTest, AFreeCoinVideoPaysOnceThenTheCountdownRunsOncePerSecond) {
    StartOnClock();
    const int coins = user().coins;
    OpenCoinScreenFromTitle();
    EXPECT_EQ(EventCount("Coin Shop Enter"), 1);
    ASSERT_TRUE(driver.IsActive(Coin(CoinShopScreenLayout::VIDEO_BUTTON)));
    EXPECT_FALSE(driver.IsActive(Coin(CoinShopScreenLayout::COUNTDOWN)));

    SetAdverts(AdvertOutcome::Completes);
    ASSERT_TRUE(driver.Press(Coin(CoinShopScreenLayout::VIDEO_BUTTON)));
    // The overlay covers the screen; a second request while the video runs is ignored, not queued.
    app()->coinShopScreen->OnVideoAdPressed();
    WaitForAdvert();
    // One reward of 1000, although the operation was asked for twice.
    EXPECT_EQ(user().coins, coins + 1000);
    EXPECT_EQ(user().coinsFromBonuses, 1000);
    // The title's coin bar lies beneath the coin screen and must already show the new total,
    // without waiting for the title to be opened again.
    EXPECT_EQ(driver.ReadText(Below(TITLE, Stackfall::TitleScreenLayout::COINS)),
              Stackfall::UI::CoinBar::FormatCoins(coins + 1000));
    EXPECT_FALSE(driver.IsActive(Coin(CoinShopScreenLayout::VIDEO_BUTTON)));
    ASSERT_TRUE(driver.IsActive(Coin(CoinShopScreenLayout::COUNTDOWN)));
    clock.Advance(TimeSpan::FromSeconds(1));
    // One second into the 24 hours leaves 23:59:59. The label is refreshed once per second of
    // frames, and 70 frames are more than a second, so at least one refresh falls within them.
    Step(70);
    EXPECT_EQ(driver.ReadText(Coin(CoinShopScreenLayout::COUNTDOWN)), "Next reward in: 23:59:59...");
    clock.Advance(TimeSpan::FromSeconds(1));
    Step(10);  // a sixth of a second: not refreshed yet
    EXPECT_EQ(driver.ReadText(Coin(CoinShopScreenLayout::COUNTDOWN)), "Next reward in: 23:59:59...");
    // Another 60 frames cover a full refresh interval, so the second advance of the clock must now
    // show.
    Step(60);
    EXPECT_EQ(driver.ReadText(Coin(CoinShopScreenLayout::COUNTDOWN)), "Next reward in: 23:59:58...");

    // Pressing the hidden button's operation again pays nothing: no video is due.
    app()->coinShopScreen->OnVideoAdPressed();
    Step(30);
    EXPECT_EQ(user().coins, coins + 1000);
    // The refusal is heard as well: the blocked sound is the last clip played.
    EXPECT_EQ(lastSystemClip(), app()->blockedSound.get());

    // A day later (strictly more) the button is back.
    clock.Advance(TimeSpan::FromHours(24));
    // The clock now stands 24 hours and 2 seconds past the reward, so even a strict comparison
    // with a day holds, and two frames let the screen swap the countdown for the button.
    Step(2);
    EXPECT_TRUE(driver.IsActive(Coin(CoinShopScreenLayout::VIDEO_BUTTON)));
    EXPECT_FALSE(driver.IsActive(Coin(CoinShopScreenLayout::COUNTDOWN)));

    ASSERT_TRUE(driver.Press(Coin(CoinShopScreenLayout::BACK_BUTTON)));
    Step(1);
    EXPECT_FALSE(driver.IsActive(CoinShopScreenLayout::PATH));
    EXPECT_TRUE(driver.IsActive(TITLE));
}

TEST_F(ShopMustHoldTest, AFailedOrSkippedVideoPaysNothingAndStartsNoCoolDown) {
    StartOnClock();
    const int coins = user().coins;
    OpenCoinScreenFromTitle();
    // Both outcomes run in one session, so the second round also shows that the first left the
    // button ready to press.
    for (AdvertOutcome outcome : {AdvertOutcome::FailsToLoad, AdvertOutcome::Skipped}) {
        SCOPED_TRACE(std::string(engine::AdvertOutcomeName(outcome)));
        SetAdverts(outcome);
        ASSERT_TRUE(driver.Press(Coin(CoinShopScreenLayout::VIDEO_BUTTON)));
        WaitForAdvert();
        EXPECT_EQ(user().coins, coins);
        EXPECT_EQ(user().coinsFromBonuses, 0);
        // The clock has not moved since the press, so a cool-down started by mistake would show
        // here.
        EXPECT_TRUE(user().CanWatchRewardedVideo());
        EXPECT_TRUE(driver.IsActive(Coin(CoinShopScreenLayout::VIDEO_BUTTON)));
        EXPECT_TRUE(driver.IsActive(CoinShopScreenLayout::PATH));
    }
}

TEST_F(ShopMustHoldTest, WithAdvertsOffTheVideoButtonOnlyPlaysTheBlockedSound) {
    // The simulation is replaced before the application starts, because it is the adverts'
    // initialisation that has to fail. Only that one setting differs from the defaults.
    engine::AdvertSimulation off = engine::AdvertService::defaultSimulation();
    off.initFails = true;
    engine::AdvertService::Get().simulation = off;
    StartOnClock();
    Step(10);
    ASSERT_FALSE(app()->ads->adsOn());
    const int coins = user().coins;
    OpenCoinScreenFromTitle();
    ASSERT_TRUE(driver.Press(Coin(CoinShopScreenLayout::VIDEO_BUTTON)));
    Step(30);
    EXPECT_EQ(lastSystemClip(), app()->blockedSound.get());
    // With adverts off the request has to be turned down before the overlay opens, unlike a video
    // that fails to load, which shows its failure card there.
    EXPECT_FALSE(driver.IsActive("GameRoot/UI/AdOverlay"));
    EXPECT_EQ(user().coins, coins);
    EXPECT_TRUE(driver.IsActive(Coin(CoinShopScreenLayout::VIDEO_BUTTON)));
}

TEST_F(ShopMustHoldTest, TheWardrobeShowsSkinEditAndPackAndTheShopSkinPackAndItem) {
    Start();
    EnterMap();
    const std::string skin = ShopScreenLayout::SKIN_PAGE;
    // Both map buttons open the same shop on its skin page, and one tab tells them apart: the
    // wardrobe offers Edit where the shop offers Item. Each case names the tab that must show and
    // the one that must not.
    struct Case {
        const char* mapButton;
        const char* shownTab;
        const char* hiddenTab;
    };
    for (const Case& c : {Case{Stackfall::MapScreenLayout::SKIN_BUTTON, ShopScreenLayout::EDIT_TAB,
                               ShopScreenLayout::ITEM_TAB},
                          Case{Stackfall::MapScreenLayout::SHOP_BUTTON, ShopScreenLayout::ITEM_TAB,
                               ShopScreenLayout::EDIT_TAB}}) {
        SCOPED_TRACE(c.mapButton);
        ASSERT_TRUE(driver.Press(Below(MENU, c.mapButton)));
        Step(2);
        ASSERT_TRUE(driver.IsActive(ShopScreenLayout::PATH));
        ASSERT_TRUE(driver.IsActive(skin));
        for (const char* tab : {ShopScreenLayout::SKIN_TAB, ShopScreenLayout::PACK_TAB, c.shownTab})
            EXPECT_TRUE(driver.IsActive(Tab(skin.c_str(), tab))) << tab;
        EXPECT_FALSE(driver.IsActive(Tab(skin.c_str(), c.hiddenTab)));
        // The lit tab is the page on show, which a press would only restart.
        EXPECT_TRUE(driver.IsActive(Below(skin.c_str(), ShopScreenLayout::COIN_LABEL)));
        ASSERT_TRUE(driver.Press(Below(skin.c_str(), ShopScreenLayout::BACK_BUTTON)));
        // Leaving can take some frames. The shop has to be gone before the next case presses its
        // own button on the map.
        for (int i = 0; i < 60 && driver.IsActive(ShopScreenLayout::PATH); ++i) Step(1);
        EXPECT_FALSE(driver.IsActive(ShopScreenLayout::PATH));
        EXPECT_TRUE(driver.IsActive(MAP));
    }
}

TEST_F(ShopMustHoldTest, APagesCoinBarOpensTheCoinScreenOverThePageAndBackLeavesThePageRunning) {
    Start();
    EnterMap();
    ASSERT_TRUE(driver.Press(Below(MENU, Stackfall::MapScreenLayout::SHOP_BUTTON)));
    Step(2);
    for (const char* page : {ShopScreenLayout::SKIN_PAGE, ShopScreenLayout::ITEM_PAGE}) {
        SCOPED_TRACE(page);
        // The first round finds the skin page already open; the second reaches the items page
        // through the tab on the skin page.
        if (!driver.IsActive(page)) {
            ASSERT_TRUE(driver.Press(Tab(ShopScreenLayout::SKIN_PAGE, ShopScreenLayout::ITEM_TAB)));
            for (int i = 0; i < 60 && !driver.IsActive(page); ++i) Step(1);
        }
        ASSERT_TRUE(driver.IsActive(page));
        ASSERT_TRUE(driver.Press(Below(page, ShopScreenLayout::COIN_BAR)));
        Step(2);
        ASSERT_TRUE(driver.IsActive(CoinShopScreenLayout::PATH));
        ASSERT_TRUE(driver.Press(Coin(CoinShopScreenLayout::BACK_BUTTON)));
        Step(2);
        EXPECT_FALSE(driver.IsActive(CoinShopScreenLayout::PATH));
        // The coin screen lies over the page and does not replace it, so closing it must leave
        // both the page and the shop as they were.
        EXPECT_TRUE(driver.IsActive(page));
        EXPECT_TRUE(driver.IsActive(ShopScreenLayout::PATH));
    }
}

TEST_F(ShopMustHoldTest, TheHudCoinButtonOpensTheCoinScreenOverThePausedMatchAndBackResumes) {
    PlayFirstLevel();
    ASSERT_TRUE(driver.Press(Below(Stackfall::GameplayHudLayout::PATH, Stackfall::GameplayHudLayout::COIN_SHOP_BUTTON)));
    Step(2);
    ASSERT_TRUE(driver.IsActive(CoinShopScreenLayout::PATH));
    // Checked while the coin screen is open, so that the running state seen after going back is a
    // real resume and not a match that never stopped.
    ExpectMatchFrozen();
    ASSERT_TRUE(driver.Press(Coin(CoinShopScreenLayout::BACK_BUTTON)));
    Step(2);
    EXPECT_FALSE(driver.IsActive(CoinShopScreenLayout::PATH));
    ExpectMatchRuns();

    // Without a coin screen the button neither opens nor freezes anything.
    app()->coinShopScreen = nullptr;
    // Called directly with the coin screen already unset. If the mode froze the match before
    // looking for the screen, there would be no back button to resume it.
    mode()->ShowCoinShop();
    Step(2);
    ExpectMatchRuns();
}

TEST_F(ShopMustHoldTest, APowerUpButtonWithNoneHeldOpensTheItemsPageAndABuyShowsOnTheHudAtOnce) {
    PlayFirstLevel();
    // Adds only the difference, so the balance is 600 whatever the profile held before; with 150
    // coins it would add 450.
    user().AddCoins(600 - user().coins, Stackfall::CoinSource::Unknown);
    const int magnets = user().GetPowerUpQuantity(Stackfall::PowerUpType::Magnet);
    // The whole test rests on none being held, since that is when the HUD button leads to the
    // shop.
    ASSERT_EQ(magnets, 0);
    const std::string hudMagnet = Below(Stackfall::GameplayHudLayout::PATH, Stackfall::GameplayHudLayout::MAGNET_BUTTON);
    ASSERT_TRUE(driver.Press(hudMagnet));
    Step(2);
    ASSERT_TRUE(driver.IsActive(ShopScreenLayout::ITEM_PAGE));
    EXPECT_EQ(EventCount("Enter Gameplay Shop"), 1);
    ExpectMatchFrozen();
    // Opened from a match the page lights its own tab.
    EXPECT_FALSE(driver.IsPressable(Tab(ShopScreenLayout::ITEM_PAGE, ShopScreenLayout::ITEM_TAB)));
    // The lit tab takes no presses while the others do, which is how the test tells which page the
    // shop thinks it is on.
    EXPECT_TRUE(driver.IsPressable(Tab(ShopScreenLayout::ITEM_PAGE, ShopScreenLayout::SKIN_TAB)));

    using Stackfall::PurchaseScreenLayout;
    const std::string row = Below(ShopScreenLayout::ITEM_PAGE, std::string(Stackfall::PowerUpShopScreenLayout::ROWS) + "/MagnetRow");
    ASSERT_TRUE(driver.Press(row + "/" + Stackfall::PowerUpShopScreenLayout::ROW_COIN_BUTTON));
    Step(30);
    ASSERT_TRUE(driver.IsActive(PurchaseScreenLayout::PATH));
    // Two steps up from the starting quantity of 1 make 3, at 200 each 600, the whole balance.
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(driver.Press(Below(PurchaseScreenLayout::PATH, PurchaseScreenLayout::INC_BUTTON)));
        Step(1);
    }
    EXPECT_EQ(driver.ReadText(Below(PurchaseScreenLayout::PATH, PurchaseScreenLayout::TOTAL_PRICE_LABEL)), "600");
    ASSERT_TRUE(driver.Press(Below(PurchaseScreenLayout::PATH, PurchaseScreenLayout::PURCHASE_BUTTON)));
    for (int i = 0; i < 300 && driver.IsActive(PurchaseScreenLayout::PATH); ++i) Step(1);
    EXPECT_FALSE(driver.IsActive(PurchaseScreenLayout::PATH));
    EXPECT_EQ(user().coins, 0);
    EXPECT_EQ(user().GetPowerUpQuantity(Stackfall::PowerUpType::Magnet), 3);
    EXPECT_EQ(driver.ReadText(row + "/" + Stackfall::PowerUpShopScreenLayout::ROW_QUANTITY), "x3");
    // Read while the match is still frozen and the shop still open, so the HUD's count cannot rely
    // on the resume to be refreshed.
    EXPECT_EQ(driver.ReadText(hudMagnet + "/" + Stackfall::GameplayHudLayout::QUANTITY_LABEL), "3");
    // Closing the purchase screen must not wake the match; only leaving the shop does.
    ExpectMatchFrozen();

    ASSERT_TRUE(driver.Press(Below(ShopScreenLayout::ITEM_PAGE, ShopScreenLayout::BACK_BUTTON)));
    for (int i = 0; i < 60 && driver.IsActive(ShopScreenLayout::PATH); ++i) Step(1);
    EXPECT_FALSE(driver.IsActive(ShopScreenLayout::PATH));
    ExpectMatchRuns();
}

}  // namespace
}  // namespace stackfall_test
