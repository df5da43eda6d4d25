/*
 * Drives the skin list page as a player would: open it as shop or wardrobe, press a card's button,
 * then follow the confirmation screen or the advert overlay to its end. What a card displays is
 * compared as one short string from Shows, while coins, ownership, the worn skin and analytics
 * events are read from the user, the database and the recorded events. The shop lists skins still
 * to get and the wardrobe lists owned ones, both with the same set of cards.
 */
#include "game/shop/SkinListScreen.h"

#include <gtest/gtest.h>

#include <string>

#include "SkinListScreenFixture.h"
#include "engine/core/Time.h"

namespace {

using stackfall_test::SkinListScreenFixture;

class SkinListScreenTest : public SkinListScreenFixture {
protected:
    // Goes as far as the running confirmation screen and charges nothing; the test presses
    // purchase itself. A failed ASSERT in here leaves this helper, not the test that called it.
    void Buy(const std::string& productName) {
        Press(Card(productName)->coinButton.Get());
        Step(1);
        ASSERT_TRUE(purchase()->IsRunning());
    }
    // Cards that do not belong in the current view stay in skinItems switched off, so the vector's
    // size says nothing about what is visible.
    int ActiveCards() const {
        int count = 0;
        for (const auto& card : page->skinItems) count += card && card->gameObject()->activeSelf();
        return count;
    }
};

TEST_F(SkinListScreenTest, ShippedCardsShowOneWayToGetEachSkin) {
    OpenShop();
    struct Case {
        const char* skin;
        const char* shows;
    };
    // Each string gives the discount if there is one, then the way to get the skin with its price
    // or video progress, then the card size.
    const Case cases[] = {
        {"skin_red", "hidden"},  // owned: the shop lists only what is still to get
        {"skin_blue", "hidden"},
        {"skin_green", "coins 500 small"},
        {"skin_orange", "-20% coins 1,599 small"},
        {"skin_magenta", "-25% coins 750 small"},
        {"skin_cyan", "video 0/3 small"},
        {"skin_lightblue", "video 0/5 small"},  // videos before coins
        {"skin_knight_silver", "pack small"},
        {"skin_knight_gold", "pack small"},
        {"skin_knight_black", "pack small"},
        {"skin_robot_neon", "pack small"},
    };
    for (const Case& c : cases) EXPECT_EQ(Shows(Card(c.skin)), c.shows) << c.skin;
}

TEST_F(SkinListScreenTest, WardrobeListsOwnedSkinsWithTheWornMarkAndOpensTheColours) {
    user().SetPlayerSkin("skin_blue");
    OpenWardrobe();
    EXPECT_EQ(ActiveCards(), 2);
    EXPECT_EQ(Shows(Card("skin_red")), "big");
    EXPECT_EQ(Shows(Card("skin_blue")), "worn big");
    EXPECT_FALSE(page->skinListSection->activeSelf());
    EXPECT_TRUE(page->skinEditSection->activeSelf());
    EXPECT_EQ(page->curSkinDef->productName, "skin_blue");
}

TEST_F(SkinListScreenTest, ReopeningReusesTheCards) {
    OpenShop();
    const size_t cards = page->skinItems.size();
    EXPECT_EQ(cards, database->skins.size());
    shop->EndState();
    Step(1);
    OpenWardrobe();
    EXPECT_EQ(page->skinItems.size(), cards);
    // One child for each skin plus one. Building the cards anew on reopening would leave more
    // children than that.
    EXPECT_EQ(page->listRoot->childCount(), static_cast<int>(cards) + 1);  // and the hidden template
}

TEST_F(SkinListScreenTest, BuyingOrangeWithItsExactPriceChargesOnceAndWearsIt) {
    user().coins = 1599;
    OpenShop();
    Buy("skin_orange");
    EXPECT_EQ(purchase()->unitPrice, 1599);
    purchase()->OnPurchasePressed();
    // No time passes between the two presses, so this one meets a purchase already under way. The
    // single event below shows that it was dropped.
    purchase()->OnPurchasePressed();
    WaitForPurchaseScreen();
    EXPECT_EQ(user().coins, 0);
    const auto* orange = database->FindSkinByProductName("skin_orange");
    EXPECT_TRUE(orange->purchased());
    EXPECT_TRUE(user().IsSkinUsedByPlayer("skin_orange"));
    const auto events = Events("Skin Purchased");
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].parameters.at("SkinName"), engine::AnalyticsValue("skin_orange"));
    // Bought during the visit: still listed, now worn and without a price.
    EXPECT_EQ(Shows(Card("skin_orange")), "worn big");
}

TEST_F(SkinListScreenTest, OneCoinShortShowsTheBuyCoinsPanelAndChargesNothing) {
    // One less than the price of 1599, so the press leads to the buy coins panel instead of to
    // processing.
    user().coins = 1598;
    OpenShop();
    Buy("skin_orange");
    purchase()->OnPurchasePressed();
    Step(1);
    EXPECT_TRUE(purchase()->buyCoinsScreen->gameObject()->activeSelf());
    EXPECT_EQ(user().coins, 1598);
    EXPECT_FALSE(database->FindSkinByProductName("skin_orange")->purchased());
}

TEST_F(SkinListScreenTest, ProcessingWithoutItsSkinOrForAnotherProductFailsAndChargesNothing) {
    user().coins = 5000;
    OpenShop();
    struct Case {
        const char* remembered;
        const char* asked;
    };
    // First no skin is remembered at all, then green is remembered while orange is asked for. The
    // 5000 coins would pay for either, so a refusal cannot come from the price.
    const Case cases[] = {{nullptr, "skin_green"}, {"skin_green", "skin_orange"}};
    for (const Case& c : cases) {
        page->purchasedSkinDef = c.remembered ? database->FindSkinByProductName(c.remembered) : nullptr;
        int calls = 0;
        // Starts as true, so the false expected below has to come from the answer and not from a
        // callback that was left out.
        bool success = true;
        page->OnHandleSkinPurchase(c.asked, 1, [&](const Stackfall::VirtualProductPurchaseScreen::PurchaseResult& r) {
            ++calls;
            success = r.success;
        });
        EXPECT_EQ(calls, 1);
        EXPECT_FALSE(success);
        EXPECT_EQ(user().coins, 5000);
    }
    EXPECT_TRUE(Events("Skin Purchased").empty());
}

TEST_F(SkinListScreenTest, CyanIsOwnedAndWornAfterThreeCompletedVideosAndASkippedOneCountsNothing) {
    OpenShop();
    Stackfall::SkinItem* cyan = Card("skin_cyan");
    // The simulated outcome is set before the press that starts the advert. A skipped one leaves
    // the card at 0/3.
    service.simulation.outcome = engine::AdvertOutcome::Skipped;
    Press(cyan->videoAdButton.Get());
    WaitForOverlay();
    EXPECT_EQ(Shows(cyan), "video 0/3 small");
    service.simulation.outcome = engine::AdvertOutcome::Completes;
    // The third completed video meets the price of three, so the card goes from 2/3 straight to
    // worn and does not display 3/3.
    for (const char* progress : {"video 1/3 small", "video 2/3 small", "worn big"}) {
        Press(cyan->videoAdButton.Get());
        WaitForOverlay();
        EXPECT_EQ(Shows(cyan), progress);
    }
    EXPECT_TRUE(user().IsSkinUsedByPlayer("skin_cyan"));
    const auto events = Events("Skin Ad Watched");
    ASSERT_EQ(events.size(), 3u);
    // The events number the videos 1, 2 and 3. With the count of three above, this shows that the
    // skipped advert sent none.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(events[i].parameters.at("AdNum"), engine::AnalyticsValue(i + 1));
}

TEST_F(SkinListScreenTest, CardButtonsDoNothingWhileAnAdvertOrThePurchaseScreenRuns) {
    user().coins = 5000;
    OpenShop();
    Press(Card("skin_cyan")->videoAdButton.Get());
    // One step brings the overlay up, so the coin press that follows meets a running advert.
    Step(1);
    ASSERT_TRUE(app->adOverlay->IsRunning());
    Press(Card("skin_green")->coinButton.Get());
    EXPECT_FALSE(purchase()->IsRunning());
    WaitForOverlay();
    // The advert is over, so this purchase opens, and the two presses after it test the opposite
    // case. Had the magenta press got through, the remembered skin would no longer be green.
    Buy("skin_green");
    Press(Card("skin_cyan")->videoAdButton.Get());
    Press(Card("skin_magenta")->coinButton.Get());
    Step(1);
    EXPECT_FALSE(app->adOverlay->IsRunning());
    EXPECT_EQ(page->purchasedSkinDef->productName, "skin_green");
}

TEST_F(SkinListScreenTest, SelectingWearsOnlyOwnedSkinsAndSoundsWhichIsWhich) {
    user().SetPlayerSkin("skin_red");
    OpenWardrobe();
    Press(Card("skin_blue")->bgButton.Get());
    EXPECT_EQ(LastSystemClip(), selectSound.get());
    EXPECT_TRUE(user().IsSkinUsedByPlayer("skin_blue"));
    shop->EndState();
    OpenShop();
    Press(Card("skin_orange")->bgButton.Get());
    EXPECT_EQ(LastSystemClip(), blockedSound.get());
    EXPECT_TRUE(user().IsSkinUsedByPlayer("skin_blue"));
    // A blocked press still moves the selection to orange, while the worn skin stays blue.
    // Selected and worn are separate things.
    EXPECT_EQ(page->curSkinDef->productName, "skin_orange");
}

}  // namespace
