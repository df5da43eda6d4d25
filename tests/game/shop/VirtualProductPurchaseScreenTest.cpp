/*
 * Tests the purchase confirmation screen in two parts. The fixture tests build the screen by hand,
 * open it with recording callbacks and follow its panels: main, buy coins, processing, then the
 * return to the opener. The plain tests at the end call the static purchase functions on a bare
 * User and check price, ownership and range rules. Panels move in real time, so a test must let
 * some seconds pass before it looks at a result or opens the screen again.
 */
#include "game/shop/VirtualProductPurchaseScreen.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "../app/MatchScreenTestFixture.h"
#include "../app/PauseMenuTestScreens.h"
#include "engine/ui/RectTransform.h"
#include "game/app/GameApp.h"
#include "game/data/SkinDefinition.h"
#include "game/data/User.h"
#include "game/shop/CoinShopScreen.h"

namespace stackfall_test {
namespace {

using Stackfall::PowerUpType;
using Stackfall::VirtualProductPurchaseScreen;
using Screens = PauseMenuTestScreens;
using Result = VirtualProductPurchaseScreen::PurchaseResult;

// The confirmation screen built the way its layout builds it (panels, real-time slide and fade, labels, its
// own dialog), without the look, below a started root.
class PurchaseScreenTest : public MatchScreenTestFixture {
protected:
    // GoogleTest creates a new fixture object for each test, so each one starts with a fresh
    // screen, no recorded calls and counters at zero.
    PurchaseScreenTest() { screen = BuildScreen(); }

    VirtualProductPurchaseScreen* BuildScreen() {
        engine::GameObject* go = Screens::Hidden("PurchaseScreen", root);
        auto* s = go->AddComponent<VirtualProductPurchaseScreen>();
        engine::GameObject* main = Screens::Child("MainScreen", go);
        s->mainScreen = engine::RectTransform::Ensure(main);
        s->mainPanelTweener = Screens::RealTime(main->AddComponent<OrvexGameUtils::PanelTweener>());
        s->buyCoinsScreen = engine::RectTransform::Ensure(Screens::Child("BuyCoinsScreen", go));
        engine::GameObject* processing = Screens::Child("ProcessingScreen", go);
        s->processingScreen = engine::RectTransform::Ensure(processing);
        s->processingScreenTweener = Screens::Fade(processing);
        // The quantity box and the labels hang below the main panel and vanish with it. The dialog
        // is a child of the screen's own object, so it can be seen while the main panel is hidden.
        s->quantityBox = engine::RectTransform::Ensure(Screens::Child("QuantityBox", main));
        s->title = Screens::Universal("Title", main);
        s->quantityLabel = Screens::Universal("Quantity", main);
        s->unitPriceLabel = Screens::Universal("UnitPrice", main);
        s->totalPriceLabel = Screens::Universal("TotalPrice", main);
        s->souncInc = incSound;
        s->soundDec = decSound;
        s->messageBox = Screens::BuildDialog(go);
        return s;
    }

    // Opens the screen over the root with a processing function that records its calls and answers with
    // `answer` at once (or keeps the callback for later when `answerLater`).
    void Open(const std::string& productId, int unitPrice, bool quantity) {
        screen->CustomStart(
            app, productId, "Title of " + productId, nullptr, unitPrice, quantity,
            [this](const std::string& id, int count, VirtualProductPurchaseScreen::PurchaseResultCallback done) {
                calls.push_back(id + " x" + std::to_string(count));
                if (answerLater) {
                    // Keeping the callback leaves the purchase unanswered, so a test can choose
                    // when to answer and how often.
                    pending = std::move(done);
                } else {
                    done(answer);
                }
            },
            [this] { ++returns; }, [this] { ++coinUpdates; });
    }
    // Joins quantity, unit price and total into one string, so three units at 200 read "3 / 200 /
    // 600".
    std::string Labels() const {
        return screen->quantityLabel->GetText() + " / " + screen->unitPriceLabel->GetText() + " / " +
               screen->totalPriceLabel->GetText();
    }
    bool Shown(engine::RectTransform* panel) const { return panel->gameObject()->activeSelf(); }

    std::shared_ptr<const engine::AudioClip> incSound = engine::AudioClip::Tone("inc", 990.0f, 0.05f);
    std::shared_ptr<const engine::AudioClip> decSound = engine::AudioClip::Tone("dec", 330.0f, 0.05f);
    VirtualProductPurchaseScreen* screen = nullptr;
    std::vector<std::string> calls;
    // Read when the processing function runs, not when the screen opens. A test may set it any
    // time before that.
    Result answer{true, {}};
    bool answerLater = false;
    VirtualProductPurchaseScreen::PurchaseResultCallback pending;
    // Counts how often the screen handed control back to its opener; exactly one return is
    // expected per opening.
    int returns = 0;
    int coinUpdates = 0;
};

TEST_F(PurchaseScreenTest, QuantityGoesDownToOneAndUpWithTheTotal) {
    Open("Magnet", 200, true);
    EXPECT_TRUE(Shown(screen->quantityBox.Get()));
    EXPECT_EQ(screen->title->GetText(), "Title of Magnet");
    EXPECT_EQ(Labels(), "1 / 200 / 200");
    // One is the lowest quantity. The press is refused with the blocked sound and leaves the
    // labels alone.
    screen->QuantityDec();
    EXPECT_EQ(screen->quantity(), 1);
    EXPECT_EQ(LastSystemClip(), blockedSound.get());
    // From 1, three presses give 4, and 4 x 200 is the 800 in the label.
    for (int i = 0; i < 3; ++i) screen->QuantityInc();
    EXPECT_EQ(LastSystemClip(), incSound.get());
    EXPECT_EQ(Labels(), "4 / 200 / 800");
    screen->QuantityDec();
    EXPECT_EQ(LastSystemClip(), decSound.get());
    EXPECT_EQ(Labels(), "3 / 200 / 600");
}

TEST_F(PurchaseScreenTest, QuantityStopsWhereTheTotalOrTheHeldCountWouldLeaveTheIntRange) {
    // 2^30 fits; two of them would wrap negative in 32 bits.
    Open("Power", 1 << 30, true);
    screen->QuantityInc();
    EXPECT_EQ(screen->quantity(), 1);
    EXPECT_EQ(LastSystemClip(), blockedSound.get());
    EXPECT_EQ(Labels(), "1 / 1073741824 / 1073741824");
    // The screen ignores an opener while it runs, so it has to be closed, with time for its slide,
    // before the next Open.
    screen->OnCancelPressed();
    Seconds(0.5f);

    // The product id "Magnet" ties the limit to the magnets the user holds. Two more reach INT_MAX
    // exactly, so quantity 2 is allowed and a third unit is refused, though at price 1 the total
    // is far from its limit.
    user().magnetCount = INT_MAX - 2;
    Open("Magnet", 1, true);
    screen->QuantityInc();
    EXPECT_EQ(screen->quantity(), 2);
    screen->QuantityInc();
    EXPECT_EQ(screen->quantity(), 2);
    EXPECT_EQ(LastSystemClip(), blockedSound.get());

    struct Case {
        int64_t unitPrice, quantity, held;
        bool canAdd;
    };
    // Quantity is the count before the added unit. 200 x 10737418 is 2147483600 and fits below
    // 2147483647; one unit more gives 2147483800 and does not. With INT_MAX - 6 held, 5 + 1 units
    // land exactly on INT_MAX, and one more held goes past it.
    for (const Case& c : {Case{200, 10737417, 0, true}, Case{200, 10737418, 0, false}, Case{1, 5, INT_MAX - 6, true},
                          Case{1, 5, INT_MAX - 5, false}, Case{INT_MAX, 0, 0, true}}) {
        EXPECT_EQ(VirtualProductPurchaseScreen::CanAddUnit(c.unitPrice, c.quantity, c.held), c.canAdd)
            << c.unitPrice << " x " << c.quantity;
    }
    // Far beyond what the buttons allow, the total still does not wrap.
    screen->unitPrice = INT_MAX;
    // The quantity is still 2 here, so the true total is 4294967294. Cut to 32 bits that would be
    // -2, which this check would catch.
    EXPECT_GT(screen->totalPrice(), 0);
}

TEST_F(PurchaseScreenTest, ExactlyTheTotalGoesToProcessingOneCoinLessToTheBuyCoinsPanel) {
    // Three magnets at 200 cost 600, so one coin is missing at first.
    user().coins = 599;
    Open("Magnet", 200, true);
    screen->QuantityInc();
    screen->QuantityInc();
    screen->OnPurchasePressed();
    // The press counts as accepted even when the coins fall short: it plays the OK sound and swaps
    // panels, but the processing function is not called.
    EXPECT_EQ(LastSystemClip(), okSound.get());
    EXPECT_TRUE(calls.empty());
    EXPECT_FALSE(Shown(screen->mainScreen.Get()));
    EXPECT_TRUE(Shown(screen->buyCoinsScreen.Get()));
    // Going back restores the main panel with its quantity. That is why the purchase below goes
    // out as x3 without any new quantity press.
    screen->OnPurchaseCoinsCancelPressed();
    EXPECT_TRUE(Shown(screen->mainScreen.Get()));
    EXPECT_FALSE(Shown(screen->buyCoinsScreen.Get()));

    user().coins = 600;
    screen->OnPurchasePressed();
    EXPECT_TRUE(Shown(screen->processingScreen.Get()));
    // Long enough for the processing panel to come in, the function to answer and the screen to
    // close.
    Seconds(1.0f);
    EXPECT_EQ(calls, std::vector<std::string>{"Magnet x3"});
    EXPECT_EQ(returns, 1);
    EXPECT_FALSE(screen->IsRunning());
    EXPECT_FALSE(screen->gameObject()->activeSelf());
}

TEST_F(PurchaseScreenTest, AfterPurchaseOrCancelTheButtonsAreDeadUntilTheScreenHasReturned) {
    user().coins = 1000;
    // The processing function is called but gives no answer, which holds the screen in the middle
    // of its purchase.
    answerLater = true;
    Open("skin_orange", 500, false);
    EXPECT_FALSE(Shown(screen->quantityBox.Get()));
    screen->OnPurchasePressed();
    screen->OnPurchasePressed();
    Seconds(0.5f);
    // Half a second on, purchase, cancel and quantity are each pressed once more. One recorded
    // call, quantity 1 and no return show that all were ignored.
    screen->OnPurchasePressed();
    screen->OnCancelPressed();
    screen->QuantityInc();
    Seconds(0.5f);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(screen->quantity(), 1);
    EXPECT_EQ(returns, 0);
    // A processing function that answers twice ends the screen once.
    auto done = pending;
    // This copy of the callback outlives the opening it belongs to; the last part of the test uses
    // it once more as a late answer.
    done(answer);
    done(answer);
    Seconds(1.0f);
    EXPECT_EQ(returns, 1);
    EXPECT_FALSE(screen->IsRunning());

    Open("skin_orange", 500, false);
    screen->OnCancelPressed();
    EXPECT_EQ(LastSystemClip(), cancelSound.get());
    // The second cancel falls while the screen is already closing. If it counted, returns would be
    // 3 below.
    screen->OnCancelPressed();
    Seconds(0.5f);
    EXPECT_EQ(returns, 2);
    EXPECT_EQ(calls.size(), 1u);
    // A late answer of an earlier opening does nothing to this one.
    Open("skin_orange", 500, false);
    done(answer);
    Seconds(0.5f);
    EXPECT_TRUE(screen->IsRunning());
    EXPECT_EQ(returns, 2);
}

TEST_F(PurchaseScreenTest, AFailureShowsErrorAndOkThenReturnsAsAfterASuccess) {
    user().coins = 1000;
    // Set before the purchase is pressed, because the recorded function hands this answer back
    // when it is called.
    answer = {false, "Nope"};
    Open("skin_orange", 500, false);
    screen->OnPurchasePressed();
    Seconds(0.5f);
    Stackfall::UI::MessageBox* box = screen->messageBox.Get();
    ASSERT_TRUE(box->IsRunning());
    // The dialog runs as the screen's sub-state, and the opener gets no return until OK is
    // pressed.
    EXPECT_EQ(screen->GetSubState(), box);
    EXPECT_EQ(box->titleLabel->GetText(), "Error");
    EXPECT_EQ(box->msgLabel->GetText(), "Nope");
    EXPECT_EQ(box->okLabel->GetText(), "OK");
    // There is nothing to choose after a failure, so OK is the one button left.
    EXPECT_FALSE(box->cancalButton->gameObject()->activeSelf());
    EXPECT_EQ(returns, 0);
    box->PressOk();
    Seconds(1.5f);
    EXPECT_EQ(returns, 1);
    EXPECT_FALSE(screen->IsRunning());
    EXPECT_EQ(user().coins, 1000);

    // Without a dialog, or without a processing function, it closes silently.
    screen->messageBox = nullptr;
    Open("skin_orange", 500, false);
    screen->OnPurchasePressed();
    Seconds(1.0f);
    EXPECT_EQ(returns, 2);
    // No processing function and no coin update function either. The 1000 coins cover the price of
    // 1, so the press gets past the coin check and the missing function is what gets tested.
    screen->CustomStart(app, "x", "x", nullptr, 1, false, nullptr, [this] { ++returns; }, nullptr);
    screen->OnPurchasePressed();
    Seconds(1.0f);
    EXPECT_EQ(returns, 3);
    EXPECT_FALSE(screen->IsRunning());
}

TEST_F(PurchaseScreenTest, BackFromTheCoinShopShowsTheSameQuantityAndUpdatesTheCoins) {
    auto* coinShop = Screens::Hidden("CoinShop", root)->AddComponent<Stackfall::CoinShopScreen>();
    // The confirmation screen finds the coin shop through the app, so it must be set before the
    // buy coins button is pressed.
    app->coinShopScreen = coinShop;
    Open("Speed", 300, true);
    screen->QuantityInc();
    screen->OnPurchasePressed();
    ASSERT_TRUE(Shown(screen->buyCoinsScreen.Get()));
    screen->OnPurchaseCoinsPressed();
    ASSERT_TRUE(coinShop->IsRunning());
    EXPECT_EQ(screen->GetSubState(), coinShop);
    // The confirmation below takes no press while the coin shop covers it.
    screen->OnPurchaseCoinsCancelPressed();
    EXPECT_TRUE(Shown(screen->buyCoinsScreen.Get()));
    coinShop->OnReturnPressed();
    Seconds(1.0f);
    EXPECT_FALSE(coinShop->IsRunning());
    // Closing the coin shop reports a coin update once, so that the opener can refresh what it
    // displays.
    EXPECT_EQ(coinUpdates, 1);
    EXPECT_TRUE(Shown(screen->mainScreen.Get()));
    EXPECT_FALSE(Shown(screen->buyCoinsScreen.Get()));
    EXPECT_EQ(Labels(), "2 / 300 / 600");
    EXPECT_TRUE(screen->IsRunning());
}

TEST_F(PurchaseScreenTest, EachOpeningShowsTheMainPanelAndASecondOpenerWhileRunningIsIgnored) {
    // The second pass matters most: it opens a screen that a cancel has closed before, with its
    // panels and slide target left over from that.
    for (int opening = 0; opening < 2; ++opening) {
        Open("skin_a", 100, false);
        EXPECT_TRUE(Shown(screen->mainScreen.Get()));
        EXPECT_FALSE(Shown(screen->buyCoinsScreen.Get()));
        EXPECT_FALSE(Shown(screen->processingScreen.Get()));
        // The slide's target is 0 when shown and -1 on y once closed. An opening that kept the old
        // target would fail here on the second pass.
        EXPECT_EQ(screen->mainPanelTweener->endVal, engine::Vector3(0.0f, 0.0f, 0.0f));
        screen->OnCancelPressed();
        Seconds(0.5f);
        EXPECT_EQ(screen->mainPanelTweener->endVal, engine::Vector3(0.0f, -1.0f, 0.0f));
    }
    Open("skin_a", 100, false);
    // The first opening is still running, so product and price must remain those of skin_a.
    Open("skin_b", 900, true);
    EXPECT_EQ(screen->productId, "skin_a");
    EXPECT_EQ(screen->unitPrice, 100);
}

TEST(PurchaseProcessingTest, ItemsChargeTheirFinalPriceAndOnlyWhenTheyAreTheItemBeingBought) {
    Stackfall::SkinDefinition orange;
    orange.productName = "skin_orange";
    orange.coinPrice = 2000;
    // 20 percent off 2000 leaves 1600, yet the expected charge is 1599: the first case goes from
    // 1599 to 0 coins and the second from 1600 to 1.
    orange.discountPercent = 20;
    struct Case {
        const char* what;
        int coins;
        const Stackfall::SkinDefinition* item;
        const char* productId;
        bool success;
        int coinsAfter;
        const char* error;
    };
    // The id is compared without regard to letter case. The last two cases have 5000 coins, so the
    // item and not the price must be what refuses them.
    const Case cases[] = {
        {"exact coins", 1599, &orange, "skin_orange", true, 0, ""},
        {"letter case", 1600, &orange, "SKIN_ORANGE", true, 1, ""},
        {"one coin short", 1598, &orange, "skin_orange", false, 1598, VirtualProductPurchaseScreen::NOT_ENOUGH_COINS_MSG},
        {"no item", 5000, nullptr, "skin_orange", false, 5000, VirtualProductPurchaseScreen::ITEM_UNAVAILABLE_MSG},
        {"another item", 5000, &orange, "skin_cyan", false, 5000, VirtualProductPurchaseScreen::ITEM_UNAVAILABLE_MSG},
    };
    for (const Case& c : cases) {
        // A new user for each case, or the first success would make the later ones fail as already
        // owned.
        Stackfall::User user;
        user.coins = c.coins;
        const Result r = VirtualProductPurchaseScreen::PurchaseItemWithCoins(&user, c.item, c.productId);
        EXPECT_EQ(r.success, c.success) << c.what;
        EXPECT_EQ(r.errorMsg, c.error) << c.what;
        EXPECT_EQ(user.coins, c.coinsAfter) << c.what;
        // The purchase is on record exactly when it succeeded, so a refusal leaves neither a
        // charge nor a product behind.
        EXPECT_EQ(user.FindPurchasedProduct("skin_orange") != nullptr, c.success) << c.what;
    }
    Stackfall::User owner;
    owner.coins = 5000;
    ASSERT_TRUE(VirtualProductPurchaseScreen::PurchaseItemWithCoins(&owner, &orange, "skin_orange").success);
    const Result again = VirtualProductPurchaseScreen::PurchaseItemWithCoins(&owner, &orange, "skin_orange");
    EXPECT_EQ(again.errorMsg, VirtualProductPurchaseScreen::ALREADY_OWNED_MSG);
    // 5000 - 1599 = 3401, so the refused second purchase took nothing.
    EXPECT_EQ(owner.coins, 3401);
    Stackfall::SkinDefinition videoOnly;
    videoOnly.productName = "skin_cyan";
    videoOnly.videoAdPrice = 3;
    // A skin with just a video price cannot be had for coins, although the owner has plenty;
    // otherwise it would go for nothing.
    EXPECT_FALSE(VirtualProductPurchaseScreen::PurchaseItemWithCoins(&owner, &videoOnly, "skin_cyan").success);
    EXPECT_EQ(owner.coins, 3401);
}

TEST(PurchaseProcessingTest, PowerUpsChargeTheTotalShownForTheNamedPowerUp) {
    using Screen = VirtualProductPurchaseScreen;
    Stackfall::User user;
    user.coins = 600;
    // The product id must name the same power-up as the type, even when the coins would do.
    EXPECT_EQ(Screen::PurchasePowerUp(&user, PowerUpType::Magnet, "Lock", 200, 3).errorMsg,
              Screen::ITEM_UNAVAILABLE_MSG);
    // Four magnets cost 800, more than the 600 coins at hand.
    EXPECT_EQ(Screen::PurchasePowerUp(&user, PowerUpType::Magnet, "Magnet", 200, 4).errorMsg,
              Screen::NOT_ENOUGH_COINS_MSG);
    // 2 x 1073741825 is 2147483650, three above INT_MAX. As a 32-bit int it would be negative and
    // look affordable, so the answer must be too many and not a matter of coins.
    EXPECT_EQ(Screen::PurchasePowerUp(&user, PowerUpType::Magnet, "Magnet", 2, 1073741825).errorMsg,
              Screen::TOO_MANY_MSG);
    EXPECT_EQ(user.coins, 600);
    EXPECT_TRUE(Screen::PurchasePowerUp(&user, PowerUpType::Magnet, "Magnet", 200, 3).success);
    EXPECT_EQ(user.coins, 0);
    EXPECT_EQ(user.magnetCount, 3);
    // A missing user is refused with an answer like any other failure.
    EXPECT_FALSE(Screen::PurchasePowerUp(nullptr, PowerUpType::Magnet, "Magnet", 200, 3).success);
}

}  // namespace
}  // namespace stackfall_test
