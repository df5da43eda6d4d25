/*
 * Runs the pack page as two sections that share one selection, selSkinPack. Pressing a card
 * previews its pack and opens the content section; the card's buy and video buttons do the same
 * and then hand control to the purchase screen or the advert overlay, whose callbacks come back
 * here to complete the purchase or count the video. SyncItems then rebinds the cards and
 * SyncContentScreen updates the buy button, both from the pack data. While the page runs,
 * SyncItems also answers changes to the user's purchase list.
 */
#include "game/shop/SkinPackListScreen.h"

#include "engine/core/GameObject.h"
#include "game/ads/AdOverlay.h"
#include "game/app/GameApp.h"
#include "game/app/ScreenContinuation.h"
#include "game/app/SpriteResources.h"
#include "game/data/CaseInsensitive.h"
#include "game/shop/CoinBar.h"
#include "game/shop/ShopItemUi.h"
#include "game/shop/ShopPageBar.h"
#include "game/shop/ShopPageMoves.h"
#include "game/shop/ShopScreen.h"
#include "game/shop/SkinPackItem.h"

namespace Stackfall {

namespace {

using PageId = UI::ShopPageBar::PageId;
using Purchase = VirtualProductPurchaseScreen;

// Serves references to components, while Ui::Show is used here for references to game objects; an
// unset reference is skipped.
template <class T>
void ShowObjectOf(const engine::Ref<T>& component, bool visible) {
    if (T* c = component.Get()) c->gameObject()->SetActive(visible);
}

void ScrollToTop(const engine::Ref<engine::ScrollRect>& scroll) {
    if (engine::ScrollRect* s = scroll.Get()) s->ScrollToTop();
}

using Ui = ShopItemUi;

}  // namespace

SkinPackListScreen::SkinPackListScreen() = default;

// The selection, the callbacks, the subscription token and the run count also start afresh in a
// copy. A new editor reference has to be added to this list, or clones will lack it.
SkinPackListScreen::SkinPackListScreen(const SkinPackListScreen& other)
    : engine::Cloneable<SkinPackListScreen, UI::SimpleMainMenuScreen>(other),
      shopScreen(other.shopScreen),
      listRoot(other.listRoot),
      itemTemplate(other.itemTemplate),
      selectionSound(other.selectionSound),
      descBox(other.descBox),
      skinNameLabel(other.skinNameLabel),
      descLabel(other.descLabel),
      pageBar(other.pageBar),
      skinPreview(other.skinPreview),
      panelTweener(other.panelTweener),
      emptyPackSprite(other.emptyPackSprite),
      scrollRect(other.scrollRect),
      skinPackListSection(other.skinPackListSection),
      skinPackContentSection(other.skinPackContentSection),
      contentPageBar(other.contentPageBar),
      contentItemTemplate(other.contentItemTemplate),
      skinPackContentRoot(other.skinPackContentRoot),
      defaultContentBackText(other.defaultContentBackText),
      contentBackButtonLabel(other.contentBackButtonLabel),
      contentPurchaseButton(other.contentPurchaseButton),
      contentListScrollRect(other.contentListScrollRect),
      contentPriceLabel(other.contentPriceLabel) {}

// ---- Starting, sections and refreshing ----

void SkinPackListScreen::StartInListSection(OrvexGameUtils::AppState* parentState, SkinPackDefinition* packDef) {
    // Set before the start because OnStartState previews selSkinPack; a null pack keeps the
    // earlier selection.
    if (packDef) selSkinPack = packDef;
    StartAsSubOrStandalone(this, parentState);
    EnterListSection(packDef);
}

void SkinPackListScreen::StartInContentSection(OrvexGameUtils::AppState* parentState, SkinPackDefinition* packDef,
                                               const std::string& backText, Action onBack) {
    // With a null packDef the page still starts, but the sections stay as they were, because
    // EnterContentSection returns at once.
    StartAsSubOrStandalone(this, parentState);
    EnterContentSection(packDef, backText, std::move(onBack));
}

void SkinPackListScreen::OnInitComponent() {
    UI::SimpleMainMenuScreen::OnInitComponent();
    if (!shopScreen) shopScreen = GetComponentInParent<ShopScreen>(true);
    // Both templates serve only as sources for clones, so the originals stay hidden. A clone is
    // switched on by its own InitItem.
    ShowObjectOf(itemTemplate, false);
    ShowObjectOf(contentItemTemplate, false);
}

void SkinPackListScreen::OnStartState(OrvexGameUtils::AppState* parent) {
    UI::SimpleMainMenuScreen::OnStartState(parent);
    ++runId_;
    gameObject()->SetActive(true);
    // Second lookup, through the parent states, for a page that found no ShopScreen above it in
    // the hierarchy. It must come before SetUpPageBar and SyncItems, which both depend on the
    // shop's mode.
    if (!shopScreen) shopScreen = FindParentStateByType<ShopScreen>();
    SetUpPageBar();
    SyncItems();
    // The listener holds a Ref and checks it on each call, so it does not rely on a raw pointer to
    // the page.
    engine::Ref<SkinPackListScreen> self(this);
    purchaseListToken_ = User::onPurchaseListChanged.Subscribe([self] {
        if (SkinPackListScreen* page = self.Get()) page->SyncItems();
    });
    SetPreviewSkinPackDef(selSkinPack);
}

void SkinPackListScreen::OnExitState() {
    // Pairs with the subscription in OnStartState. Without it the hidden page would go on syncing,
    // and each restart would add one more listener.
    User::onPurchaseListChanged.Unsubscribe(purchaseListToken_);
    gameObject()->SetActive(false);
    UI::SimpleMainMenuScreen::OnExitState();
}

void SkinPackListScreen::SetUpPageBar() {
    UI::ShopPageBar* bar = pageBar.Get();
    ShopScreen* shop = shopScreen.Get();
    if (!bar || !shop) return;
    bar->SetMode(shop->mode());
    bar->HighlightPage(PageId::Pack);
}

bool SkinPackListScreen::inEditMode() const {
    const ShopScreen* shop = shopScreen.Get();
    // Without a shop the answer is false, so the page lists the packs still to get.
    return shop && shop->mode() == ShopScreen::PageBarMode::SkinEdit;
}

void SkinPackListScreen::BuildCards() {
    // Dead references go first, because the loop below compares counts and would take a destroyed
    // card for a usable one. With 5 packs and 3 live cards it makes 2 more; surplus cards are kept
    // and hidden by SyncItems.
    std::erase_if(skinPackItems, [](const engine::Ref<SkinPackItem>& card) { return !card; });
    GameApp* app = game();
    if (!app || !app->data) return;
    auto& packs = app->data->skinPacks;
    SkinPackItem* cardTemplate = itemTemplate.Get();
    while (cardTemplate && skinPackItems.size() < packs.size()) {
        auto* card = engine::Object::Instantiate(cardTemplate->gameObject(), listRoot.Get());
        // An entry is added even if the clone has no SkinPackItem, which lets the loop end;
        // SyncItems skips such entries.
        skinPackItems.emplace_back(card->GetComponent<SkinPackItem>());
    }
}

void SkinPackListScreen::SyncItems() {
    GameApp* app = game();
    if (!app || !app->data) return;
    // Has to come before the loop, which sorts the cards by each pack's purchased().
    app->data->SyncPurchasedToUser(app->user());
    BuildCards();
    auto& packs = app->data->skinPacks;
    // Card i stands for pack i in both modes. If only the second of three packs is owned, the shop
    // shows cards 0 and 2 and the wardrobe shows card 1.
    for (size_t i = 0; i < skinPackItems.size(); ++i) {
        SkinPackItem* card = skinPackItems[i].Get();
        if (!card) continue;
        // The wardrobe lists what the player owns, the shop what is still to get.
        if (i < packs.size() && packs[i].purchased() == inEditMode()) {
            // The card keeps a pointer to the element itself, and selSkinPack later takes it from
            // the card, so skinPacks must not move its elements while the page is in use.
            card->InitItem(this, &packs[i]);
        } else {
            card->gameObject()->SetActive(false);
        }
    }
}

void SkinPackListScreen::ShowSectionElements(bool asListSection) {
    // The sections and their bars take opposite values of this one flag, so the list and the
    // contents are not shown together.
    inContentSection_ = !asListSection;
    Ui::Show(skinPackListSection, asListSection);
    ShowObjectOf(pageBar, asListSection);
    Ui::Show(skinPackContentSection, !asListSection);
    Ui::Show(contentPageBar, !asListSection);
    ShopPageMoves::SlideIn(panelTweener);
}

void SkinPackListScreen::EnterListSection(SkinPackDefinition* packDef) {
    // Null means "keep the selection"; coming back from the contents uses this to leave the same
    // pack in the preview.
    if (packDef) selSkinPack = packDef;
    SetPreviewSkinPackDef(selSkinPack);
    SyncItems();
    ShowSectionElements(true);
    ScrollToTop(scrollRect);
}

void SkinPackListScreen::EnterContentSection(SkinPackDefinition* packDef, const std::string& backText, Action onBack) {
    if (!packDef) return;
    // Comes first because it sets selSkinPack, from which SyncContentScreen takes the price and
    // the state of the buy button.
    SetPreviewSkinPackDef(packDef);
    // Replaced on every entry, so an empty onBack also removes the callback of an earlier visit
    // and makes the back button lead to the list section.
    onBackFromContentSection = std::move(onBack);
    Ui::Write(contentBackButtonLabel, backText.empty() ? defaultContentBackText : backText);
    FillContentTiles(*packDef);
    SyncContentScreen();
    ShowSectionElements(false);
    ScrollToTop(contentListScrollRect);
}

void SkinPackListScreen::FillContentTiles(const SkinPackDefinition& pack) {
    ShowObjectOf(contentItemTemplate, false);
    // Releases the previous pack's tiles, so that the pool's used list, which ShownContentItems
    // reads, holds only tiles of this pack.
    contentItems.Clear();
    contentItems.SetParent(skinPackContentRoot.Get());
    contentItems.SetPrefab(contentItemTemplate.Get());
    for (const auto& skin : pack.skinList) {
        if (!skin) continue;
        SkinPackContentItem* tile = contentItems.Add();
        if (!tile) continue;
        // A tile back from the pool keeps its old place among its siblings; the pack's order is the one shown.
        tile->transform()->SetAsLastSibling();
        tile->InitItem(this, skin.Get());
    }
}

std::vector<SkinPackContentItem*> SkinPackListScreen::ShownContentItems() const {
    std::vector<SkinPackContentItem*> tiles;
    // GetList is called on a non-const pool, hence the cast; the loop only reads the entries.
    auto& used = const_cast<OrvexGameUtils::GameObjectPool<SkinPackContentItem>&>(contentItems).GetList();
    for (auto& entry : used) {
        if (SkinPackContentItem* tile = entry) tiles.push_back(tile);
    }
    return tiles;
}

void SkinPackListScreen::SyncContentScreen() {
    const SkinPackDefinition* pack = selSkinPack;
    // A pack not sold for coins (videos only) would offer a purchase of "0" that can only fail.
    Ui::Show(contentPurchaseButton, pack && !pack->purchased() && pack->coinFinalPrice() > 0);
    if (pack) Ui::Write(contentPriceLabel, UI::CoinBar::FormatCoins(pack->coinFinalPrice()));
}

void SkinPackListScreen::SetPreviewSkinPackDef(SkinPackDefinition* skinPackDef) {
    // The selection changes together with the preview, so passing null also deselects the pack.
    selSkinPack = skinPackDef;
    engine::Image* preview = skinPreview.Get();
    ShowObjectOf(skinNameLabel, skinPackDef != nullptr);
    Ui::Show(descBox, skinPackDef && !skinPackDef->description.empty());
    if (skinPackDef) {
        Ui::Write(skinNameLabel, skinPackDef->displayName);
        Ui::Write(descLabel, skinPackDef->description);
        if (preview) {
            preview->sprite = UI::SpriteResources::Load(skinPackDef->icon);
            preview->gameObject()->SetActive(true);
        }
        return;
    }
    if (!preview) return;
    preview->sprite = emptyPackSprite;
    // Without a fallback sprite the image is hidden instead of being shown with no picture.
    preview->gameObject()->SetActive(emptyPackSprite != nullptr);
}

bool SkinPackListScreen::IsSkinSelected(const std::string& productId) const {
    const GameApp* app = game();
    const User* user = app ? app->user() : nullptr;
    return user && user->IsSkinUsedByPlayer(productId);
}

// Finds hidden cards too, since SyncItems switches a card off without clearing its pack. A card
// that was never bound has no pack and is passed over.
SkinPackItem* SkinPackListScreen::FindItemByProductName(const std::string& productName) const {
    for (const auto& ref : skinPackItems) {
        SkinPackItem* card = ref.Get();
        if (card && card->skinPackDef() && CaseInsensitive::Equals(card->skinPackDef()->productName, productName))
            return card;
    }
    return nullptr;
}

// ---- Card and tab handlers ----

bool SkinPackListScreen::IsBusy() {
    return ShopPageMoves::PurchaseOrAdRunning(game());
}

void SkinPackListScreen::OnItemSelected(SkinPackItem* item) {
    SkinPackDefinition* pack = item ? item->skinPackDef() : nullptr;
    GameApp* app = game();
    if (pack && app) app->PlaySystemSoundEffect(selectionSound);
    // A card without a pack clears the preview here, and EnterContentSection then leaves the
    // current section open.
    SetPreviewSkinPackDef(pack);
    SyncItems();
    // The empty text and callback give the back button its default label and send it to the list
    // section.
    EnterContentSection(pack, {}, {});
}

void SkinPackListScreen::OnItemPurchaseButtonPressed(SkinPackItem* item) {
    // IsBusy is tested before OnItemSelected, which would otherwise change the section underneath
    // a running purchase or advert.
    if (!item || !item->skinPackDef() || IsBusy()) return;
    OnItemSelected(item);
    BuyPack(item->skinPackDef());
}

void SkinPackListScreen::OnContentPurchasePressed() {
    if (!selSkinPack || IsBusy()) return;
    BuyPack(selSkinPack);
}

void SkinPackListScreen::BuyPack(SkinPackDefinition* pack) {
    // Remembered because the purchase screen hands back only a product name, while
    // OnHandleSkinPackPurchase needs the definition as well.
    purchasedSkinPackDef = pack;
    GameApp* app = game();
    Purchase* purchase = app ? app->virtualProductPurchaseScreen.Get() : nullptr;
    if (!purchase) return;
    engine::Ref<SkinPackListScreen> self(this);
    auto process = [self](const std::string& productName, int quantity, Purchase::PurchaseResultCallback callback) {
        if (SkinPackListScreen* page = self.Get()) {
            page->OnHandleSkinPackPurchase(productName, quantity, callback);
        } else if (callback) {
            // A page that is gone still answers, with a failure, so the purchase screen gets a
            // result either way.
            callback({false, Purchase::ITEM_UNAVAILABLE_MSG});
        }
    };
    auto onReturn = [self] {
        if (SkinPackListScreen* page = self.Get()) page->OnReturnedFromSkinPackPurchase();
    };
    purchase->CustomStart(this, pack->productName, pack->displayName, UI::SpriteResources::Load(pack->icon),
                          pack->coinFinalPrice(), false, process, onReturn, {});
}

void SkinPackListScreen::OnSkinPackItemVideoAdButtonPressed(SkinPackItem* item) {
    if (!item || IsBusy()) return;
    OnItemSelected(item);
    GameApp* app = game();
    AdOverlay* overlay = app ? app->adOverlay.Get() : nullptr;
    SkinPackDefinition* pack = item->skinPackDef();
    if (!overlay || !pack) return;
    // Stored before the advert starts, because OnAdReturned receives no argument and reads the
    // pack from here.
    videoWatchedForSkinDef = pack;
    overlay->ViewAd(this, OrvexGameUtils::AdManager::VideoAd,
                    UI::ScreenContinuation::Bind(this, &SkinPackListScreen::OnAdReturned),
                    UI::ScreenContinuation::Bind(this, &SkinPackListScreen::OnAdFailed), false);
}

void SkinPackListScreen::OnContentSectionBackPressed() {
    if (GameApp* app = game()) app->PlayConfirmSound();
    // The section changes in the continuation, once the fade has ended, and not under the player's
    // eyes.
    FadeOut(UI::ScreenContinuation::Bind(this, &SkinPackListScreen::GetBackFromContentSection));
}

void SkinPackListScreen::GetBackFromContentSection() {
    if (onBackFromContentSection) {
        // The callback may start another page, which ends this one and drops the callback with it.
        Action back = onBackFromContentSection;
        back();
    } else {
        EnterListSection(nullptr);
    }
}

// The target is a ShopScreen method, so the three tab handlers differ only in the page they name.
void SkinPackListScreen::SlideOutThen(void (ShopScreen::*page)()) {
    ShopPageMoves::SlideOutThen(panelTweener, shopScreen, page);
}

void SkinPackListScreen::OnSkinPagePressed() {
    if (GameApp* app = game()) app->PlayConfirmSound();
    SlideOutThen(&ShopScreen::EnterSkinScreen);
}

void SkinPackListScreen::OnSkinEditPagePressed() {
    if (GameApp* app = game()) app->PlayConfirmSound();
    SlideOutThen(&ShopScreen::EnterSkinEditScreen);
}

void SkinPackListScreen::OnItemShopPressed() {
    if (GameApp* app = game()) app->PlayConfirmSound();
    SlideOutThen(&ShopScreen::EnterItemShopScreen);
}

void SkinPackListScreen::OnCoinBarPressed() {
    ShopPageMoves::OpenCoinShop(game(), this);
}

void SkinPackListScreen::OnBackButtonPressed() {
    FadeOut(UI::ScreenContinuation::Bind(this, &SkinPackListScreen::LeavePage));
}

void SkinPackListScreen::LeavePage() {
    ShopPageMoves::Leave(shopScreen.Get(), this);
}

void SkinPackListScreen::FadeOut(Action onEnd) {
    ShopPageMoves::FadeOut(panelTweener, std::move(onEnd));
}

// ---- Callbacks handed to the purchase screen and the advert overlay ----

void SkinPackListScreen::OnHandleSkinPackPurchase(const std::string& productName, int,
                                                  const PurchaseCallback& purchaseCallback) {
    GameApp* app = game();
    User* user = app ? app->user() : nullptr;
    const Purchase::PurchaseResult result = Purchase::PurchaseItemWithCoins(user, purchasedSkinPackDef, productName);
    if (result.success && app->AnalyticsOn()) {
        app->AddGameAndUserAnalyticsParams(GameApp::Full);
        app->SendAnalytics("Skin Pack Purchased", "Pack", productName);
    }
    // The caller is answered on failure too, while analytics are sent for a success only.
    if (purchaseCallback) purchaseCallback({result.success, {}});
}

void SkinPackListScreen::OnReturnedFromSkinPackPurchase() {
    // Both sections are refreshed whichever one shows: in the shop, a pack just bought has to
    // leave the list and also lose its buy button.
    SyncItems();
    SyncContentScreen();
}

void SkinPackListScreen::OnAdReturned() {
    GameApp* app = game();
    User* user = app ? app->user() : nullptr;
    SkinPackDefinition* pack = videoWatchedForSkinDef;
    if (!user || !pack) return;
    (void)user->AddWatchedVideoForProduct(pack->productName, 1);
    // The count may have changed what the pack still needs, so the cards and the buy button are
    // read afresh. A pack that now counts as owned drops out of the shop's list.
    SyncItems();
    SyncContentScreen();
}

}  // namespace Stackfall
