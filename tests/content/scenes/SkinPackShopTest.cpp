/*
 * Drives the shop's pack page headless, pressing widgets by their scene path and reading labels,
 * coins and ownership back. A purchase runs from a card's coin button through the confirmation
 * screen to the profile, and a video unlock runs through the ad overlay to the pack's watched
 * count. The profile is saved before the app starts, and frames are stepped so that screens and
 * adverts can finish. The last two tests call the page directly to check tile reuse and the empty
 * preview.
 */
#include <gtest/gtest.h>

#include <string>

#include "content/scenes/MenuTestFixture.h"
#include "content/scenes/PurchaseScreenLayout.h"
#include "engine/platform/SceneDriver.h"
#include "engine/services/AdvertService.h"
#include "engine/services/Analytics.h"
#include "game/ads/AdOverlay.h"
#include "game/shop/ShopScreen.h"
#include "game/shop/SkinItem.h"
#include "game/shop/SkinListScreen.h"
#include "game/shop/SkinPackContentItem.h"
#include "game/shop/SkinPackItem.h"
#include "game/shop/SkinPackListScreen.h"
#include "game/shop/VirtualProductPurchaseScreen.h"

namespace stackfall_test {
namespace {

using Stackfall::ShopScreen;
using Stackfall::SkinPackListScreen;

// The driver finds widgets by these names at run time, so a renamed scene object shows up as a
// failed press or read, not as a build error.
constexpr const char* PAGE = "GameRoot/UI/ShopScreen/SkinPackListScreen";
constexpr const char* CARDS = "GameRoot/UI/ShopScreen/SkinPackListScreen/ListSection/ScrollView/Content";
constexpr const char* CONTENT_BACK = "GameRoot/UI/ShopScreen/SkinPackListScreen/ContentBar/BackButton";
constexpr const char* CONTENT_BACK_LABEL = "GameRoot/UI/ShopScreen/SkinPackListScreen/ContentBar/BackButton/Label";
constexpr const char* BUY_PACK = "GameRoot/UI/ShopScreen/SkinPackListScreen/ContentSection/PurchaseButton";
constexpr const char* BUY_PACK_PRICE = "GameRoot/UI/ShopScreen/SkinPackListScreen/ContentSection/PurchaseButton/Price";
constexpr const char* SKIN_CARDS = "GameRoot/UI/ShopScreen/SkinListScreen/ListSection/ScrollView/Content";

// The shipped game, headless, with adverts that always complete, opened on the shop's pack page.
class SkinPackShopTest : public MenuTestFixture {
protected:
    // gtest constructs the fixture before SetUp and the test body, so the advert default is in
    // place before Start() brings up the app.
    SkinPackShopTest() { engine::AdvertService::SetDefaultSimulation(engine::AdvertSimulation{}); }

    void OpenShopOn(ShopScreen::Page page) {
        Start();
        ShopScreen* shop = app()->shopScreen.Get();
        ASSERT_NE(shop, nullptr);
        shop->StartInShopMode(app(), page, {});
        Settle();
    }
    void Settle(int frames = 40) { Step(frames); }
    SkinPackListScreen* page() const { return app()->shopScreen->skinPackListScreen.Get(); }
    std::string Card(const std::string& productName) const {
        return std::string(CARDS) + "/SkinPackItem-" + productName;
    }
    std::string Text(const std::string& path) const { return driver.ReadText(path); }
    // Steps until the state stops, for at most 900 frames. The check comes before each step, so a
    // state that has already ended costs no frame, and the final assert turns running out of
    // frames into a failure.
    void WaitWhile(const OrvexGameUtils::AppState* state) {
        for (int frame = 0; frame < 900 && state->IsRunning(); ++frame) {
            Stackfall::AdOverlay* overlay = app()->adOverlay.Get();
            // No player is there to dismiss the failure panel, so it is closed here; otherwise
            // waiting on the overlay could use up all the frames.
            if (overlay && overlay->failurePanel && overlay->failurePanel->activeInHierarchy()) overlay->Close();
            Step(1);
        }
        ASSERT_FALSE(state->IsRunning());
    }
    // Expects a purchase to have been started already, for example by a card's coin button. The
    // first Settle gives the confirmation time to open, and WaitWhile spans the purchase itself.
    void ConfirmPurchase() {
        Stackfall::VirtualProductPurchaseScreen* purchase = app()->virtualProductPurchaseScreen.Get();
        Settle();
        ASSERT_TRUE(purchase->IsRunning());
        ASSERT_TRUE(driver.Press(std::string(Stackfall::PurchaseScreenLayout::PATH) + "/" +
                                 Stackfall::PurchaseScreenLayout::PURCHASE_BUTTON));
        WaitWhile(purchase);
        Settle();
    }
    int TileCount() const { return static_cast<int>(page()->ShownContentItems().size()); }
    // Syncs the definitions with the user's purchases first, since purchased() is read from them.
    // The name has to be a known skin or pack, because the pack lookup is dereferenced straight
    // away.
    bool Owned(const std::string& productName) const {
        app()->data->SyncPurchasedToUser(app()->user());
        if (auto* skin = app()->data->FindSkinByProductName(productName)) return skin->purchased();
        return app()->data->FindSkinPackByProductName(productName)->purchased();
    }
};

TEST_F(SkinPackShopTest, KnightsPackCosts2250AndGivesItsThreeSkinsWithoutPurchasesOfTheirOwn) {
    SaveProfile(1);
    OpenShopOn(ShopScreen::Page::SkinPacks);
    // Exactly the price, so the purchase is tested at its lower limit and must leave 0. The next
    // test takes the other side with 2249.
    user().coins = 2250;

    EXPECT_EQ(Text(Card("pack_knights") + "/DiscountBadge/Label"), "-10%");
    EXPECT_EQ(Text(Card("pack_knights") + "/CoinButton/Price"), "2,250");
    EXPECT_TRUE(driver.IsActive(Card("pack_knights") + "/CoinButton"));
    EXPECT_EQ(Text(Card("pack_robots") + "/VideoButton/Progress"), "0/6");
    EXPECT_FALSE(driver.IsActive(Card("pack_robots") + "/CoinButton"));

    ASSERT_TRUE(driver.Press(Card("pack_knights") + "/CoinButton"));
    // Buying from a card opens the pack's contents under the confirmation.
    EXPECT_TRUE(page()->inContentSection());
    EXPECT_EQ(TileCount(), 3);
    EXPECT_EQ(Text(BUY_PACK_PRICE), "2,250");
    ConfirmPurchase();

    EXPECT_EQ(user().coins, 0);
    EXPECT_TRUE(Owned("pack_knights"));
    for (const char* skin : {"skin_knight_silver", "skin_knight_gold", "skin_knight_black"}) {
        EXPECT_TRUE(Owned(skin)) << skin;
        // Owned through the pack: the profile holds no purchase of the skin itself.
        const Stackfall::PurchasedProduct* record = user().FindPurchasedProduct(skin);
        // Passes with no record at all or with one that is not marked as bought with coins.
        EXPECT_TRUE(!record || !record->purchasedWithCoins) << skin;
    }
    EXPECT_FALSE(driver.IsActive(BUY_PACK));
    EXPECT_NE(user().playerSkinName, "pack_knights");  // buying a pack leaves the worn skin alone
    int sent = 0;
    // Other events in the queue are skipped, while a purchase reported twice would give 2 and
    // fail.
    for (const auto& event : engine::Analytics::Get().queued()) {
        if (event.name != "Skin Pack Purchased") continue;
        ++sent;
        EXPECT_EQ(event.parameters.at("Pack").ToString(), "pack_knights");
    }
    EXPECT_EQ(sent, 1);

    // The wardrobe lists the three skins and the pack.
    app()->shopScreen->EndState();
    // The shop run is ended before the same screen starts again in edit mode. There the robots
    // card, readable in shop mode above, must be inactive because that pack is not owned.
    app()->shopScreen->StartInEditMode(app(), {});
    Settle();
    const Stackfall::SkinListScreen* wardrobe = app()->shopScreen->skinListScreen.Get();
    for (const char* skin : {"skin_knight_silver", "skin_knight_gold", "skin_knight_black"}) {
        const Stackfall::SkinItem* card = wardrobe->FindItemByProductName(skin);
        EXPECT_TRUE(card && card->gameObject()->activeSelf()) << skin;
    }
    app()->shopScreen->EnterSkinPackScreen();
    Settle();
    EXPECT_TRUE(driver.IsActive(Card("pack_knights")));
    EXPECT_FALSE(driver.IsActive(Card("pack_robots")));
}

TEST_F(SkinPackShopTest, TooFewCoinsForAPackChargeNothing) {
    SaveProfile(1);
    OpenShopOn(ShopScreen::Page::SkinPacks);
    user().coins = 2249;
    ASSERT_TRUE(driver.Press(Card("pack_knights") + "/CoinButton"));
    Settle();
    // ConfirmPurchase() does not fit here: it waits for the purchase screen to stop, while this
    // press must open the coin offer inside that same screen.
    ASSERT_TRUE(driver.Press(std::string(Stackfall::PurchaseScreenLayout::PATH) + "/" +
                             Stackfall::PurchaseScreenLayout::PURCHASE_BUTTON));
    Settle();
    EXPECT_TRUE(driver.IsActive(std::string(Stackfall::PurchaseScreenLayout::PATH) + "/BuyCoinsScreen"));
    EXPECT_EQ(user().coins, 2249);
    EXPECT_FALSE(Owned("pack_knights"));
}

TEST_F(SkinPackShopTest, ContentBackLabelAndWayBackFollowWhoOpenedIt) {
    SaveProfile(1);
    OpenShopOn(ShopScreen::Page::SkinPacks);

    // From a pack card: "Packages", back to the list.
    ASSERT_TRUE(driver.Press(Card("pack_knights") + "/Face"));
    Settle();
    EXPECT_TRUE(page()->inContentSection());
    EXPECT_EQ(Text(CONTENT_BACK_LABEL), "Packages");
    EXPECT_EQ(TileCount(), 3);
    ASSERT_TRUE(driver.Press(CONTENT_BACK));
    Settle();
    EXPECT_TRUE(page()->IsRunning());
    EXPECT_FALSE(page()->inContentSection());
    EXPECT_TRUE(driver.IsActive(Card("pack_knights")));

    // From a knight skin's pack button: "Skins", back to the skin page.
    app()->shopScreen->EnterSkinScreen();
    Settle();
    Stackfall::SkinListScreen* skins = app()->shopScreen->skinListScreen.Get();
    // The knight cards sit below the fold of the skin grid; the pack button's handler is what a press runs.
    skins->FindItemByProductName("skin_knight_silver")->OnPackagePressed();
    Settle();
    ASSERT_TRUE(page()->IsRunning());
    EXPECT_TRUE(page()->inContentSection());
    EXPECT_EQ(page()->selSkinPack->productName, "pack_knights");
    EXPECT_EQ(Text(CONTENT_BACK_LABEL), "Skins");
    ASSERT_TRUE(driver.Press(CONTENT_BACK));
    Settle();
    // Here back stops the pack page altogether, whereas after a pack card it only closed the
    // contents and left the page running.
    EXPECT_FALSE(page()->IsRunning());
    EXPECT_TRUE(app()->shopScreen->skinListScreen->IsRunning());
}

TEST_F(SkinPackShopTest, RobotsPackIsOwnedAfterTheSixthVideo) {
    SaveProfile(1);
    OpenShopOn(ShopScreen::Page::SkinPacks);
    for (int video = 1; video <= 6; ++video) {
        // Checked before every video, so round 6 proves that five views are not yet enough.
        ASSERT_FALSE(Owned("pack_robots")) << video;
        // An empty path means the contents section is open. It is worked out anew in each round
        // because the section may have opened in between.
        const std::string button = page()->inContentSection() ? std::string() : Card("pack_robots") + "/VideoButton";
        if (!button.empty()) {
            ASSERT_TRUE(driver.Press(button)) << video;
        } else {
            // The contents are open: the card's own handler is the video button's.
            page()->OnSkinPackItemVideoAdButtonPressed(page()->FindItemByProductName("pack_robots"));
        }
        WaitWhile(app()->adOverlay.Get());
        Settle();
        EXPECT_EQ(app()->data->FindSkinPackByProductName("pack_robots")->videoAdsWatched(), video);
        // Its contents never offer a coin purchase: the pack is not sold for coins.
        EXPECT_FALSE(driver.IsActive(BUY_PACK)) << video;
    }
    EXPECT_TRUE(Owned("pack_robots"));
    for (const char* skin : {"skin_robot_chrome", "skin_robot_neon", "skin_robot_rust"}) EXPECT_TRUE(Owned(skin));
    EXPECT_FALSE(driver.IsActive(BUY_PACK));
    EXPECT_EQ(user().coins, 0);
}

TEST_F(SkinPackShopTest, TilesReturnToThePoolWhenAnotherPackOpens) {
    SaveProfile(1);
    Start();
    // A longer pack than any shipped one: robots with two knights added.
    Stackfall::SkinPackDefinition* robots = app()->data->FindSkinPackByProductName("pack_robots");
    // The definition is edited in place before the shop starts. Three robots, two knights and one
    // null make six entries, of which five may show a tile.
    robots->skinList.emplace_back(app()->data->FindSkinByProductName("skin_knight_gold"));
    robots->skinList.emplace_back(app()->data->FindSkinByProductName("skin_knight_black"));
    robots->skinList.emplace_back(nullptr);  // a missing entry shows no tile
    app()->shopScreen->StartInShopMode(app(), ShopScreen::Page::SkinPacks, {});
    Settle();
    page()->EnterContentSection(robots, "", {});
    EXPECT_EQ(TileCount(), 5);
    page()->EnterContentSection(app()->data->FindSkinPackByProductName("pack_knights"), "", {});
    ASSERT_EQ(TileCount(), 3);
    // The five tiles made for robots serve the three knights as well; had they not been returned
    // to the pool, the count would be 5 + 3 = 8.
    EXPECT_EQ(page()->contentItems.AllocatedCount(), 5);
    // Reused tiles must carry the new pack's skins in its own order, so the first and the last are
    // checked.
    EXPECT_EQ(page()->ShownContentItems()[0]->skinDef()->productName, "skin_knight_silver");
    EXPECT_EQ(page()->ShownContentItems()[2]->skinDef()->productName, "skin_knight_black");
    // No pack: nothing changes.
    page()->EnterContentSection(nullptr, "", {});
    EXPECT_EQ(TileCount(), 3);
}

TEST_F(SkinPackShopTest, PreviewShowsTheEmptyPictureWithNoPackSelected) {
    SaveProfile(1);
    OpenShopOn(ShopScreen::Page::SkinPacks);
    page()->SetPreviewSkinPackDef(nullptr);
    ASSERT_TRUE(page()->skinPreview->gameObject()->activeSelf());
    EXPECT_EQ(page()->skinPreview->sprite, page()->emptyPackSprite);
    EXPECT_FALSE(page()->skinNameLabel->gameObject()->activeSelf());
    // Without an empty picture there is nothing to draw, so the preview object itself must be
    // switched off.
    page()->emptyPackSprite = nullptr;
    page()->SetPreviewSkinPackDef(nullptr);
    EXPECT_FALSE(page()->skinPreview->gameObject()->activeSelf());
}

}  // namespace
}  // namespace stackfall_test
