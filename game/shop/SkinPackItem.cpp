/*
 * Fills one card from a pack definition and passes its button presses on to the screen. InitItem
 * stores the screen and the pack, and SyncState then derives the whole look from them, calling
 * SyncButtons and SyncIcons for the price buttons and the icon. Ownership is read from the pack on
 * each sync and not kept in the card, so SyncState can be run again whenever the pack changes.
 */
#include "game/shop/SkinPackItem.h"

#include "engine/core/Log.h"
#include "game/app/SpriteResources.h"
#include "game/shop/CoinBar.h"
#include "game/shop/ShopItemUi.h"
#include "game/shop/SkinPackListScreen.h"

namespace Stackfall {

namespace {

using Ui = ShopItemUi;

}  // namespace

// The pack pointer and the three listener tokens are not copied, so a clone starts unbound and
// holds no token of the original's listeners.
SkinPackItem::SkinPackItem(const SkinPackItem& other)
    : engine::Cloneable<SkinPackItem, OrvexGameUtils::ComponentBase>(other),
      skinPackListScreen(other.skinPackListScreen),
      nameLabel(other.nameLabel),
      coinPriceLabel(other.coinPriceLabel),
      adPriceLabel(other.adPriceLabel),
      discountLabel(other.discountLabel),
      bigSkinImage(other.bigSkinImage),
      smallSkinImage(other.smallSkinImage),
      adPriceButton(other.adPriceButton),
      coinPriceButton(other.coinPriceButton),
      discountBox(other.discountBox),
      selectionOverlay(other.selectionOverlay),
      bgButton(other.bgButton),
      coinButton(other.coinButton),
      videoAdButton(other.videoAdButton) {}

void SkinPackItem::OnInitComponent() {
    bgToken_ = Ui::Listen(bgButton, this, &SkinPackItem::OnBgPressed);
    coinToken_ = Ui::Listen(coinButton, this, &SkinPackItem::OnCoinPressed);
    videoToken_ = Ui::Listen(videoAdButton, this, &SkinPackItem::OnVideoAdPressed);
}

void SkinPackItem::OnDestroyComponent() {
    Ui::Unlisten(bgButton, bgToken_);
    Ui::Unlisten(coinButton, coinToken_);
    Ui::Unlisten(videoAdButton, videoToken_);
}

void SkinPackItem::InitItem(SkinPackListScreen* skinList, SkinPackDefinition* packDef) {
    InitComponent();
    skinPackListScreen = skinList;
    skinPackDef_ = packDef;
    gameObject()->SetName("SkinPackItem-" + (packDef ? packDef->productName : std::string("NULL")));
    // SyncState can hide a card but never shows one, so a card hidden by the list comes back only
    // through here.
    if (packDef) gameObject()->SetActive(true);
    SyncState();
}

void SkinPackItem::SyncState() {
    const SkinPackDefinition* pack = skinPackDef_;
    if (!pack) {
        gameObject()->SetActive(false);
        return;
    }
    const SkinPackListScreen* screen = skinPackListScreen.Get();
    Ui::Show(selectionOverlay, screen && screen->IsSkinSelected(pack->productName));
    Ui::Write(nameLabel, pack->displayName);
    const bool owned = pack->purchased();
    Ui::Show(discountBox, !owned && pack->discountPercent > 0);
    // A discount of 20 reads "-20%"; at 0 the text is left alone, as the box is hidden.
    if (pack->discountPercent > 0) Ui::Write(discountLabel, engine::Log::FormatArgs("-{0}%", pack->discountPercent));
    SyncButtons(owned);
}

void SkinPackItem::SyncButtons(bool owned) {
    // There is no null check here: SyncState must have found a pack first.
    const SkinPackDefinition& pack = *skinPackDef_;
    // One way to get a pack: videos first, then coins.
    const bool video = !owned && pack.videoAdPrice > 0;
    const int finalPrice = pack.coinFinalPrice();
    // For an unowned pack costing 3 videos or 500 coins only the video button shows; at 0 videos
    // the coin button does, and at 0 for both, neither.
    const bool coins = !owned && !video && finalPrice > 0;
    Ui::Show(adPriceButton, video);
    Ui::Write(adPriceLabel, engine::Log::FormatArgs("{0}/{1}", pack.videoAdsWatched(), pack.videoAdPrice));
    Ui::Show(coinPriceButton, coins);
    Ui::Write(coinPriceLabel, UI::CoinBar::FormatCoins(finalPrice));
    SyncIcons(video || coins);
}

void SkinPackItem::SyncIcons(bool anyButtonShown) {
    Ui::ShowIcon(bigSkinImage, smallSkinImage, UI::SpriteResources::Load(skinPackDef_->icon), anyButtonShown);
}

void SkinPackItem::OnBgPressed() {
    if (SkinPackListScreen* screen = skinPackListScreen.Get()) screen->OnItemSelected(this);
}

void SkinPackItem::OnCoinPressed() {
    if (SkinPackListScreen* screen = skinPackListScreen.Get()) screen->OnItemPurchaseButtonPressed(this);
}

void SkinPackItem::OnVideoAdPressed() {
    if (SkinPackListScreen* screen = skinPackListScreen.Get()) screen->OnSkinPackItemVideoAdButtonPressed(this);
}

}  // namespace Stackfall
