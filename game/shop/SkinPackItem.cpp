#include "game/shop/SkinPackItem.h"

#include "engine/core/Log.h"
#include "game/app/SpriteResources.h"
#include "game/shop/CoinBar.h"
#include "game/shop/SkinPackListScreen.h"

namespace Stackfall {

namespace {

void Show(const engine::Ref<engine::GameObject>& node, bool visible) {
    if (engine::GameObject* go = node.Get()) go->SetActive(visible);
}

void Write(const engine::Ref<OrvexGameUtils::UniversalText>& label, const std::string& text) {
    if (OrvexGameUtils::UniversalText* l = label.Get()) l->SetText(text);
}

engine::EventToken Listen(const engine::Ref<engine::Button>& button, SkinPackItem* item,
                          void (SkinPackItem::*handler)()) {
    engine::Button* b = button.Get();
    if (!b) return {};
    engine::Ref<SkinPackItem> self(item);
    return b->onClick.Subscribe([self, handler] {
        if (SkinPackItem* target = self.Get()) (target->*handler)();
    });
}

void Unlisten(const engine::Ref<engine::Button>& button, engine::EventToken& token) {
    if (engine::Button* b = button.Get()) b->onClick.Unsubscribe(token);
}

}  // namespace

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
    bgToken_ = Listen(bgButton, this, &SkinPackItem::OnBgPressed);
    coinToken_ = Listen(coinButton, this, &SkinPackItem::OnCoinPressed);
    videoToken_ = Listen(videoAdButton, this, &SkinPackItem::OnVideoAdPressed);
}

void SkinPackItem::OnDestroyComponent() {
    Unlisten(bgButton, bgToken_);
    Unlisten(coinButton, coinToken_);
    Unlisten(videoAdButton, videoToken_);
}

void SkinPackItem::InitItem(SkinPackListScreen* skinList, SkinPackDefinition* packDef) {
    InitComponent();
    skinPackListScreen = skinList;
    skinPackDef_ = packDef;
    gameObject()->SetName("SkinPackItem-" + (packDef ? packDef->productName : std::string("NULL")));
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
    Show(selectionOverlay, screen && screen->IsSkinSelected(pack->productName));
    Write(nameLabel, pack->displayName);
    const bool owned = pack->purchased();
    Show(discountBox, !owned && pack->discountPercent > 0);
    if (pack->discountPercent > 0) Write(discountLabel, engine::Log::FormatArgs("-{0}%", pack->discountPercent));
    SyncButtons(owned);
}

void SkinPackItem::SyncButtons(bool owned) {
    const SkinPackDefinition& pack = *skinPackDef_;
    // One way to get a pack: videos first, then coins.
    const bool video = !owned && pack.videoAdPrice > 0;
    const int finalPrice = pack.coinFinalPrice();
    const bool coins = !owned && !video && finalPrice > 0;
    Show(adPriceButton, video);
    Write(adPriceLabel, engine::Log::FormatArgs("{0}/{1}", pack.videoAdsWatched(), pack.videoAdPrice));
    Show(coinPriceButton, coins);
    Write(coinPriceLabel, UI::CoinBar::FormatCoins(finalPrice));
    SyncIcons(video || coins);
}

void SkinPackItem::SyncIcons(bool anyButtonShown) {
    const auto sprite = UI::SpriteResources::Load(skinPackDef_->icon);
    for (const engine::Ref<engine::Image>* ref : {&bigSkinImage, &smallSkinImage}) {
        if (engine::Image* image = ref->Get()) image->sprite = sprite;
    }
    if (engine::Image* small = smallSkinImage.Get()) small->gameObject()->SetActive(anyButtonShown);
    if (engine::Image* big = bigSkinImage.Get()) big->gameObject()->SetActive(!anyButtonShown);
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
