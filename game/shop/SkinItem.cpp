/*
 * Draws one skin's card from its definition and passes presses on to the skin page. InitItem binds
 * the card to a page and a skin, and SyncState redraws it whenever ownership, watched videos or
 * the worn skin may have changed. The card decides nothing about a press: each handler hands the
 * card itself to the page, and does nothing once the page is gone.
 */
#include "game/shop/SkinItem.h"

#include "engine/core/Log.h"
#include "game/app/SpriteResources.h"
#include "game/shop/CoinBar.h"
#include "game/shop/ShopItemUi.h"
#include "game/shop/SkinListScreen.h"

namespace Stackfall {

namespace {

using Ui = ShopItemUi;

}  // namespace

// The skin definition and the listener tokens are left out, so a copy starts with neither. A new
// layout reference must be added to this list, or copies made from the template will lack it.
SkinItem::SkinItem(const SkinItem& other)
    : engine::Cloneable<SkinItem, OrvexGameUtils::ComponentBase>(other),
      skinListScreen(other.skinListScreen),
      coinPriceLabel(other.coinPriceLabel),
      adPriceLabel(other.adPriceLabel),
      discountLabel(other.discountLabel),
      bigSkinImage(other.bigSkinImage),
      smallSkinImage(other.smallSkinImage),
      adPriceButton(other.adPriceButton),
      coinPriceButton(other.coinPriceButton),
      packageButton(other.packageButton),
      discountBox(other.discountBox),
      selectionOverlay(other.selectionOverlay),
      bgButton(other.bgButton),
      coinButton(other.coinButton),
      videoAdButton(other.videoAdButton),
      packButton(other.packButton) {}

// The tokens are what OnDestroyComponent needs to remove the listeners, so they must not be
// overwritten while the listeners are attached.
void SkinItem::OnInitComponent() {
    bgToken_ = Ui::Listen(bgButton, this, &SkinItem::OnBgPressed);
    coinToken_ = Ui::Listen(coinButton, this, &SkinItem::OnCoinPressed);
    videoToken_ = Ui::Listen(videoAdButton, this, &SkinItem::OnVideoAdPressed);
    packToken_ = Ui::Listen(packButton, this, &SkinItem::OnPackagePressed);
}

void SkinItem::OnDestroyComponent() {
    Ui::Unlisten(bgButton, bgToken_);
    Ui::Unlisten(coinButton, coinToken_);
    Ui::Unlisten(videoAdButton, videoToken_);
    Ui::Unlisten(packButton, packToken_);
}

// Runs again on the same card when the page restarts, possibly with another skin.
void SkinItem::InitItem(SkinListScreen* skinList, SkinDefinition* skin) {
    InitComponent();
    skinListScreen = skinList;
    skinDef_ = skin;
    gameObject()->SetName("SkinItem-" + (skin ? skin->productName : std::string("NULL")));
    // Needed here because SyncState can hide a card but never shows one; a reused card may have
    // been hidden in an earlier run.
    if (skin) gameObject()->SetActive(true);
    SyncState();
}

void SkinItem::SyncState() {
    const SkinDefinition* skin = skinDef_;
    if (!skin) {
        gameObject()->SetActive(false);
        return;
    }
    const SkinListScreen* screen = skinListScreen.Get();
    // The mark follows the skin the user wears, not the one in the preview.
    Ui::Show(selectionOverlay, screen && screen->IsSkinSelected(skin->productName));
    const bool owned = skin->purchased();
    Ui::Show(discountBox, !owned && skin->discountPercent > 0);
    if (skin->discountPercent > 0) Ui::Write(discountLabel, engine::Log::FormatArgs("-{0}%", skin->discountPercent));
    SyncButtons(owned);
}

// Dereferences skinDef_ unchecked, so it may run only after SyncState's null test. For example, an
// unowned skin with a pack, a video price of 3 and a coin price shows just the pack button;
// without the pack it shows the video button, reading 1/3 after one video. An owned skin shows
// none.
void SkinItem::SyncButtons(bool owned) {
    const SkinDefinition& skin = *skinDef_;
    // One way to get a skin: its pack first, then videos, then coins.
    const bool pack = !owned && static_cast<bool>(skin.pack);
    const bool video = !owned && !pack && skin.videoAdPrice > 0;
    const int finalPrice = skin.coinFinalPrice();
    const bool coins = !owned && !pack && !video && finalPrice > 0;
    Ui::Show(packageButton, pack);
    Ui::Show(adPriceButton, video);
    if (video) Ui::Write(adPriceLabel, engine::Log::FormatArgs("{0}/{1}", skin.videoAdsWatched(), skin.videoAdPrice));
    Ui::Show(coinPriceButton, coins);
    if (coins) Ui::Write(coinPriceLabel, UI::CoinBar::FormatCoins(finalPrice));
    SyncIcons(pack || video || coins);
}

void SkinItem::SyncIcons(bool anyButtonShown) {
    Ui::ShowIcon(bigSkinImage, smallSkinImage, UI::SpriteResources::Load(skinDef_->icon), anyButtonShown);
}

void SkinItem::OnBgPressed() {
    if (SkinListScreen* screen = skinListScreen.Get()) screen->OnItemSelected(this);
}

void SkinItem::OnCoinPressed() {
    if (SkinListScreen* screen = skinListScreen.Get()) screen->OnItemPurchaseButtonPressed(this);
}

void SkinItem::OnVideoAdPressed() {
    if (SkinListScreen* screen = skinListScreen.Get()) screen->OnSkinItemVideoAdButtonPressed(this);
}

void SkinItem::OnPackagePressed() {
    if (SkinListScreen* screen = skinListScreen.Get()) screen->OnSkinItemPackageButtonPressed(this);
}

}  // namespace Stackfall
