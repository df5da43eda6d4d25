#include "game/shop/SkinItem.h"

#include "engine/core/Log.h"
#include "game/app/SpriteResources.h"
#include "game/shop/CoinBar.h"
#include "game/shop/SkinListScreen.h"

namespace Stackfall {

namespace {

void Show(const engine::Ref<engine::GameObject>& node, bool visible) {
    if (engine::GameObject* go = node.Get()) go->SetActive(visible);
}

void Write(const engine::Ref<OrvexGameUtils::UniversalText>& label, const std::string& text) {
    if (OrvexGameUtils::UniversalText* l = label.Get()) l->SetText(text);
}

template <class Handler>
engine::EventToken Listen(const engine::Ref<engine::Button>& button, SkinItem* item, Handler handler) {
    engine::Button* b = button.Get();
    if (!b) return {};
    engine::Ref<SkinItem> self(item);
    return b->onClick.Subscribe([self, handler] {
        if (SkinItem* target = self.Get()) (target->*handler)();
    });
}

void Unlisten(const engine::Ref<engine::Button>& button, engine::EventToken& token) {
    if (engine::Button* b = button.Get()) b->onClick.Unsubscribe(token);
}

}  // namespace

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

void SkinItem::OnInitComponent() {
    bgToken_ = Listen(bgButton, this, &SkinItem::OnBgPressed);
    coinToken_ = Listen(coinButton, this, &SkinItem::OnCoinPressed);
    videoToken_ = Listen(videoAdButton, this, &SkinItem::OnVideoAdPressed);
    packToken_ = Listen(packButton, this, &SkinItem::OnPackagePressed);
}

void SkinItem::OnDestroyComponent() {
    Unlisten(bgButton, bgToken_);
    Unlisten(coinButton, coinToken_);
    Unlisten(videoAdButton, videoToken_);
    Unlisten(packButton, packToken_);
}

void SkinItem::InitItem(SkinListScreen* skinList, SkinDefinition* skin) {
    InitComponent();
    skinListScreen = skinList;
    skinDef_ = skin;
    gameObject()->SetName("SkinItem-" + (skin ? skin->productName : std::string("NULL")));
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
    Show(selectionOverlay, screen && screen->IsSkinSelected(skin->productName));
    const bool owned = skin->purchased();
    Show(discountBox, !owned && skin->discountPercent > 0);
    if (skin->discountPercent > 0) Write(discountLabel, engine::Log::FormatArgs("-{0}%", skin->discountPercent));
    SyncButtons(owned);
}

void SkinItem::SyncButtons(bool owned) {
    const SkinDefinition& skin = *skinDef_;
    // One way to get a skin: its pack first, then videos, then coins.
    const bool pack = !owned && static_cast<bool>(skin.pack);
    const bool video = !owned && !pack && skin.videoAdPrice > 0;
    const int finalPrice = skin.coinFinalPrice();
    const bool coins = !owned && !pack && !video && finalPrice > 0;
    Show(packageButton, pack);
    Show(adPriceButton, video);
    if (video) Write(adPriceLabel, engine::Log::FormatArgs("{0}/{1}", skin.videoAdsWatched(), skin.videoAdPrice));
    Show(coinPriceButton, coins);
    if (coins) Write(coinPriceLabel, UI::CoinBar::FormatCoins(finalPrice));
    SyncIcons(pack || video || coins);
}

void SkinItem::SyncIcons(bool anyButtonShown) {
    const auto sprite = UI::SpriteResources::Load(skinDef_->icon);
    for (const engine::Ref<engine::Image>* ref : {&bigSkinImage, &smallSkinImage}) {
        if (engine::Image* image = ref->Get()) image->sprite = sprite;
    }
    if (engine::Image* small = smallSkinImage.Get()) small->gameObject()->SetActive(anyButtonShown);
    if (engine::Image* big = bigSkinImage.Get()) big->gameObject()->SetActive(!anyButtonShown);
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
