/*
 * Opens the shop's items page in the running game and checks that buying power-ups charges exactly
 * the total shown. A buying test sets the coins, opens the purchase screen from a row's coin
 * button, raises the quantity and presses purchase; after a sale it waits for that screen to close
 * before reading coins, holdings and labels. Other tests call the page's purchase handler
 * directly, start the page without the shop around it, or look at its rows. The last one needs no
 * running game and gives the layout builder prices it has to refuse.
 */
#include <gtest/gtest.h>

#include <climits>
#include <stdexcept>
#include <string>

#include "content/scenes/MenuTestFixture.h"
#include "content/scenes/PowerUpShopScreenLayout.h"
#include "content/scenes/PurchaseScreenLayout.h"
#include "engine/core/GameObject.h"
#include "engine/platform/SceneDriver.h"
#include "engine/services/Analytics.h"
#include "game/shop/PowerUpItem.h"
#include "game/shop/PowerUpShopScreen.h"
#include "game/shop/ShopScreen.h"
#include "game/shop/VirtualProductPurchaseScreen.h"

namespace stackfall_test {
namespace {

using Stackfall::PowerUpShopScreenLayout;
using Stackfall::PowerUpType;
using Stackfall::ShopScreen;

constexpr const char* ROWS = "GameRoot/UI/ShopScreen/PowerUpShopScreen/ScrollView/Content";
constexpr const char* PAGE_BAR = "GameRoot/UI/ShopScreen/PowerUpShopScreen/PageBar";

std::string Purchase(const char* below) { return std::string(Stackfall::PurchaseScreenLayout::PATH) + "/" + below; }

// The shipped game, headless, opened on the shop's items page.
class PowerUpShopTest : public MenuTestFixture {
protected:
    // Goes straight to the items page without passing through the menus, then steps 40 frames
    // before the caller presses anything. Tests set their coins after this call, on the user of
    // the started game.
    void OpenShop() {
        SaveProfile(1);
        Start();
        app()->shopScreen->StartInShopMode(app(), ShopScreen::Page::Items, {});
        Step(40);
    }
    Stackfall::PowerUpShopScreen* page() const { return app()->shopScreen->itemShopScreen.Get(); }
    Stackfall::VirtualProductPurchaseScreen* purchase() const { return app()->virtualProductPurchaseScreen.Get(); }
    std::string Row(const char* type) const { return std::string(ROWS) + "/" + type + "Row"; }
    // The type is the row's name in the scene, so "Magnet" presses the coin button under
    // MagnetRow. OpenShop must have run first.
    void OpenPurchaseFor(const char* type) {
        ASSERT_TRUE(driver.Press(Row(type) + "/CoinButton"));
        Step(40);
        ASSERT_TRUE(purchase()->IsRunning());
    }
    void WaitForPurchaseScreen() {
        // The screen closes by itself after a sale. The wait is capped at 900 frames, 15 seconds,
        // and the five frames after it come before the page's labels are read.
        for (int frame = 0; frame < 900 && purchase()->IsRunning(); ++frame) Step(1);
        ASSERT_FALSE(purchase()->IsRunning());
        Step(5);
    }
};

TEST_F(PowerUpShopTest, ThreeMagnetsAt200With600CoinsLeaveNoneAndShowThreeMore) {
    OpenShop();
    user().coins = 600;
    const int before = user().GetPowerUpQuantity(PowerUpType::Magnet);
    EXPECT_EQ(driver.ReadText(Row("Magnet") + "/CoinButton/Price"), "200");

    OpenPurchaseFor("Magnet");
    EXPECT_TRUE(driver.IsActive(Purchase(Stackfall::PurchaseScreenLayout::QUANTITY_BOX)));
    EXPECT_EQ(page()->selType, PowerUpType::Magnet);
    // The quantity starts at 1, so two presses make 3, and 3 * 200 = 600 is exactly the money
    // held.
    ASSERT_TRUE(driver.Press(Purchase(Stackfall::PurchaseScreenLayout::INC_BUTTON)));
    ASSERT_TRUE(driver.Press(Purchase(Stackfall::PurchaseScreenLayout::INC_BUTTON)));
    EXPECT_EQ(driver.ReadText(Purchase(Stackfall::PurchaseScreenLayout::TOTAL_PRICE_LABEL)), "600");
    ASSERT_TRUE(driver.Press(Purchase(Stackfall::PurchaseScreenLayout::PURCHASE_BUTTON)));
    WaitForPurchaseScreen();

    EXPECT_EQ(user().coins, 0);
    EXPECT_EQ(user().GetPowerUpQuantity(PowerUpType::Magnet), before + 3);
    EXPECT_EQ(driver.ReadText(Row("Magnet") + "/Quantity"), "x" + std::to_string(before + 3));
    // Three magnets bought together must be reported as one event with quantity 3, not as three
    // events.
    int sent = 0;
    for (const auto& event : engine::Analytics::Get().queued()) {
        if (event.name != "PowerUp Purchased") continue;
        ++sent;
        EXPECT_EQ(event.parameters.at("Item").ToString(), "Magnet");
        EXPECT_EQ(event.parameters.at("Quantity").ToString(), "3");
    }
    EXPECT_EQ(sent, 1);
}

TEST_F(PowerUpShopTest, With599CoinsThreeMagnetsOfferTheBuyCoinsPanel) {
    OpenShop();
    // One coin short of the 3 * 200 = 600 that three magnets cost.
    user().coins = 599;
    OpenPurchaseFor("Magnet");
    purchase()->QuantityInc();
    purchase()->QuantityInc();
    ASSERT_TRUE(driver.Press(Purchase(Stackfall::PurchaseScreenLayout::PURCHASE_BUTTON)));
    // A fixed number of frames, not WaitForPurchaseScreen, because the buy-coins panel sits on the
    // purchase screen, which therefore stays up.
    Step(10);
    EXPECT_TRUE(driver.IsActive(Purchase("BuyCoinsScreen")));
    EXPECT_EQ(user().coins, 599);
}

// However far the quantity is raised, the total shown stays a real sum and is exactly what is charged.
TEST_F(PowerUpShopTest, RaisingTheQuantityAsFarAsItGoesNeverWrapsOrChargesOtherThanShown) {
    OpenShop();
    Stackfall::PowerUpItem* lock = page()->FindItem(PowerUpType::Lock);
    ASSERT_NE(lock, nullptr);
    lock->unitPrice = 1 << 28;  // eight units pass the int range
    // Enough for any total that fits an int, so the quantity is held back by the total's range and
    // not by the money.
    user().coins = INT_MAX;
    OpenPurchaseFor("Lock");
    for (int press = 0; press < 20; ++press) {
        purchase()->QuantityInc();
        // Parsed as a 64-bit number, so a total beyond the int range would fail the checks below
        // with its value instead of throwing out of range, as std::stoi would.
        const long long shown = std::stoll(driver.ReadText(Purchase(Stackfall::PurchaseScreenLayout::TOTAL_PRICE_LABEL)));
        ASSERT_GT(shown, 0) << press;
        ASSERT_LE(shown, INT_MAX) << press;
    }
    // Seven units cost 7 * 268435456 = 1879048192. An eighth would make 2147483648, one more than
    // INT_MAX, so the presses after the seventh unit change nothing.
    EXPECT_EQ(purchase()->quantity(), 7);
    const long long shown = std::stoll(driver.ReadText(Purchase(Stackfall::PurchaseScreenLayout::TOTAL_PRICE_LABEL)));
    const int held = user().GetPowerUpQuantity(PowerUpType::Lock);
    ASSERT_TRUE(driver.Press(Purchase(Stackfall::PurchaseScreenLayout::PURCHASE_BUTTON)));
    WaitForPurchaseScreen();
    // Widened before subtracting, so the difference cannot overflow even if the coins had gone
    // negative.
    EXPECT_EQ(static_cast<long long>(INT_MAX) - user().coins, shown);
    EXPECT_EQ(user().GetPowerUpQuantity(PowerUpType::Lock), held + 7);
}

TEST_F(PowerUpShopTest, AProcessingCallForAnotherProductChargesNothing) {
    OpenShop();
    user().coins = 1000;
    // The page is told that a magnet is being bought and is then asked to process "Power". The
    // names differ, so the handler must refuse, and must still report back.
    page()->purchasedItem = page()->FindItem(PowerUpType::Magnet);
    // Both flags start as the opposite of what is expected, so this first check fails if the
    // callback is never run.
    bool reported = false;
    bool success = true;
    page()->OnHandlePowUpPurchase("Power", 1, [&](const Stackfall::VirtualProductPurchaseScreen::PurchaseResult& r) {
        reported = true;
        success = r.success;
    });
    EXPECT_TRUE(reported);
    EXPECT_FALSE(success);
    page()->purchasedItem = {};
    page()->OnHandlePowUpPurchase("Magnet", 1, [&](const auto& r) { success = r.success; });
    EXPECT_FALSE(success);
    EXPECT_EQ(user().coins, 1000);
}

TEST_F(PowerUpShopTest, InTheShopTheItemTabIsLitOnItsOwnThePageShowsNoTabs) {
    OpenShop();
    EXPECT_TRUE(driver.IsActive(PAGE_BAR));
    EXPECT_TRUE(page()->pageBar->itemsBox->isHighlighted());
    EXPECT_FALSE(driver.IsActive(std::string(PAGE_BAR) + "/EditTab"));
    app()->shopScreen->EndState();
    // Cut off from the shop and started on its own, the page has no sibling pages to switch to, so
    // its tab bar has to stay hidden.
    page()->shopScreen = {};
    page()->CustomStart(nullptr);
    Step(5);
    EXPECT_TRUE(page()->IsRunning());
    EXPECT_FALSE(driver.IsActive(PAGE_BAR));
    page()->EndState();
}

TEST_F(PowerUpShopTest, FourRowsEachWithNameDescriptionAndAShapeIcon) {
    OpenShop();
    for (const char* type : {"Power", "Speed", "Magnet", "Lock"}) {
        const std::string row = Row(type);
        EXPECT_EQ(driver.ReadText(row + "/Name"), type);
        EXPECT_FALSE(driver.ReadText(row + "/Desc").empty()) << type;
        const engine::GameObject* glyph = engine::SceneDriver::Get(row + "/Icon/Glyph");
        // An icon may be drawn by an image on the glyph itself or by child shapes. The children
        // are counted and one is added for an own image, so either way the sum is above zero.
        EXPECT_GT(glyph->transform()->childCount() + (glyph->GetComponent<engine::Image>() ? 1 : 0), 0) << type;
    }
    // The first row is previewed on opening; a press on another row previews it and moves the mark.
    EXPECT_EQ(page()->selType, PowerUpType::Power);
    ASSERT_TRUE(driver.Press(Row("Speed") + "/Face"));
    EXPECT_EQ(page()->selType, PowerUpType::Speed);
    EXPECT_EQ(page()->nameLabel->GetText(), "Speed");
    EXPECT_TRUE(driver.IsActive(Row("Speed") + "/SelectionOverlay"));
    EXPECT_FALSE(driver.IsActive(Row("Power") + "/SelectionOverlay"));
}

TEST(PowerUpShopScreenLayoutTest, ARowPricedAtZeroOrLessIsRefusedNamingRowAndField) {
    for (const auto& row : PowerUpShopScreenLayout::ShippedRows()) EXPECT_GT(row.unitPrice, 0) << row.displayName;
    // Fixes which row has index 2, because the loop below changes that row's price and expects
    // MagnetRow in the message.
    EXPECT_EQ(PowerUpShopScreenLayout::ShippedRows()[2].type, PowerUpType::Magnet);
    EXPECT_EQ(PowerUpShopScreenLayout::ShippedRows()[2].unitPrice, 200);
    // Zero is the edge of the refused range, -1 lies just past it and INT_MIN is its far end.
    for (int price : {0, -1, INT_MIN}) {
        // A fresh set of rows each round, so only the one price under test is wrong.
        auto rows = PowerUpShopScreenLayout::ShippedRows();
        rows[2].unitPrice = price;
        try {
            PowerUpShopScreenLayout::Build(nullptr, rows);
            ADD_FAILURE() << "a row at " << price << " was built";
        } catch (const std::invalid_argument& error) {
            EXPECT_NE(std::string(error.what()).find("MagnetRow: unitPrice"), std::string::npos) << error.what();
        }
    }
}

}  // namespace
}  // namespace stackfall_test
