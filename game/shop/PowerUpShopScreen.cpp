/*
 * Gathers the power-up rows among its children, previews the one the player picks and sells it
 * through the purchase screen. selType records the choice, and SyncItems has the rows redraw
 * themselves from it and from the user's profile. For a sale, purchasedItem is set before the
 * purchase screen starts; that screen then gets two callbacks, one leading to
 * OnHandlePowUpPurchase and one to OnReturnedFromPurchase. Moves to the skin pages or back go
 * through the panel's slide first.
 */
#include "game/shop/PowerUpShopScreen.h"

#include "engine/core/GameObject.h"
#include "game/app/GameApp.h"
#include "game/app/ScreenContinuation.h"
#include "game/shop/PowerUpItem.h"
#include "game/shop/ShopItemUi.h"
#include "game/shop/ShopPageBar.h"
#include "game/shop/ShopPageMoves.h"
#include "game/shop/ShopScreen.h"

namespace Stackfall {

namespace {

using PageId = UI::ShopPageBar::PageId;
using Purchase = VirtualProductPurchaseScreen;
using Ui = ShopItemUi;

}  // namespace

// Besides the rows, the pending purchasedItem, the purchase-list token and the run counter are
// left out, as they belong to the original's own run.
PowerUpShopScreen::PowerUpShopScreen(const PowerUpShopScreen& other)
    : engine::Cloneable<PowerUpShopScreen, UI::SimpleMainMenuScreen>(other),
      shopScreen(other.shopScreen),
      selType(other.selType),
      listRoot(other.listRoot),
      selectionSound(other.selectionSound),
      descBox(other.descBox),
      nameLabel(other.nameLabel),
      descLabel(other.descLabel),
      pageBar(other.pageBar),
      previewImage(other.previewImage),
      panelTweener(other.panelTweener),
      scrollRect(other.scrollRect) {}

void PowerUpShopScreen::CustomStart(OrvexGameUtils::AppState* parentState, Action, bool) {
    StartAsSubOrStandalone(this, parentState);
}

void PowerUpShopScreen::OnInitComponent() {
    UI::SimpleMainMenuScreen::OnInitComponent();
    // Emptied first, so that a second initialisation does not list the same row twice.
    powerUpItems.clear();
    for (PowerUpItem* item : GetComponentsInChildren<PowerUpItem>(true)) powerUpItems.emplace_back(item);
}

void PowerUpShopScreen::OnStartState(OrvexGameUtils::AppState* parent) {
    UI::SimpleMainMenuScreen::OnStartState(parent);
    // Goes up by one at each start, so code that kept an earlier runId() can tell that run from
    // this one.
    ++runId_;
    gameObject()->SetActive(true);
    // Must come before SetUpPageBar, which hides the tabs when there is no shop. If the search
    // finds none either, the page runs on its own and LeavePage ends its state.
    if (!shopScreen) shopScreen = FindParentStateByType<ShopScreen>();
    SetUpPageBar();
    // Drops rows that no longer exist; the loop below calls through each reference without a
    // check, and front() further down must be a live row.
    std::erase_if(powerUpItems, [](const engine::Ref<PowerUpItem>& row) { return !row; });
    for (const auto& row : powerUpItems) row->InitItem(this);
    SyncItems();
    engine::Ref<PowerUpShopScreen> self(this);
    purchaseListToken_ = User::onPurchaseListChanged.Subscribe([self] {
        if (PowerUpShopScreen* page = self.Get()) page->SyncItems();
    });
    if (!powerUpItems.empty()) SetPreviewPowerUp(powerUpItems.front().Get());
    if (engine::ScrollRect* scroll = scrollRect.Get()) scroll->ScrollToTop();
    ShopPageMoves::SlideIn(panelTweener);
}

void PowerUpShopScreen::OnExitState() {
    // Pairs with the Subscribe in OnStartState, so the page follows purchase changes while it runs
    // and not between runs.
    User::onPurchaseListChanged.Unsubscribe(purchaseListToken_);
    gameObject()->SetActive(false);
    UI::SimpleMainMenuScreen::OnExitState();
}

void PowerUpShopScreen::SetUpPageBar() {
    UI::ShopPageBar* bar = pageBar.Get();
    if (!bar) return;
    ShopScreen* shop = shopScreen.Get();
    // On its own the page has no other pages to go to.
    bar->gameObject()->SetActive(shop != nullptr);
    if (!shop) return;
    bar->SetMode(shop->mode());
    bar->HighlightPage(PageId::Item);
}

User* PowerUpShopScreen::user() const {
    const GameApp* app = game();
    return app ? app->user() : nullptr;
}

void PowerUpShopScreen::SyncItems() {
    // The profile may be null; the rows then still refresh their overlay and price.
    const User* profile = user();
    for (const auto& ref : powerUpItems) {
        if (PowerUpItem* row = ref.Get()) row->SyncState(profile);
    }
}

void PowerUpShopScreen::SetPreviewPowerUp(PowerUpItem* item) {
    if (!item) return;
    Ui::Write(nameLabel, item->displayName);
    if (engine::Image* image = previewImage.Get()) image->sprite = item->previewSprite;
    // Goes through all the rows, not just the new one, so the glyph of the row previewed before is
    // switched off.
    for (const auto& ref : powerUpItems) {
        const PowerUpItem* row = ref.Get();
        if (engine::GameObject* glyph = row ? row->previewGlyph.Get() : nullptr) glyph->SetActive(row == item);
    }
    Ui::Show(descBox, !item->description.empty());
    Ui::Write(descLabel, item->description);
    // Only the choice is recorded here. The overlays on the rows follow at the next SyncItems,
    // which is why OnItemSelected calls it straight afterwards.
    selType = item->powerUpType;
}

void PowerUpShopScreen::OnItemSelected(PowerUpItem* item) {
    SetPreviewPowerUp(item);
    SyncItems();
}

// Returns the first row of that type, or null if the page has none.
PowerUpItem* PowerUpShopScreen::FindItem(PowerUpType type) const {
    for (const auto& ref : powerUpItems) {
        PowerUpItem* row = ref.Get();
        if (row && row->powerUpType == type) return row;
    }
    return nullptr;
}

bool PowerUpShopScreen::IsBusy() {
    const GameApp* app = game();
    const Purchase* purchase = app ? app->virtualProductPurchaseScreen.Get() : nullptr;
    return purchase && purchase->IsRunning();
}

void PowerUpShopScreen::OnItemPurchaseButtonPressed(PowerUpItem* item) {
    // The busy check protects purchasedItem: a second press during a running purchase would swap
    // the row, and with it the type and unit price, that OnHandlePowUpPurchase reads.
    if (!item || IsBusy()) return;
    SetPreviewPowerUp(item);
    SyncItems();
    purchasedItem = item;
    GameApp* app = game();
    Purchase* purchase = app ? app->virtualProductPurchaseScreen.Get() : nullptr;
    if (!purchase) return;
    engine::Ref<PowerUpShopScreen> self(this);
    // The purchase screen may call this after the page is gone, so the page is held by Ref. The
    // callback is then still answered, with a failure, and the purchase screen is not left waiting
    // for a result.
    auto process = [self](const std::string& productName, int quantity, Purchase::PurchaseResultCallback callback) {
        if (PowerUpShopScreen* page = self.Get()) {
            page->OnHandlePowUpPurchase(productName, quantity, callback);
        } else if (callback) {
            callback({false, Purchase::ITEM_UNAVAILABLE_MSG});
        }
    };
    auto onReturn = [self] {
        if (PowerUpShopScreen* page = self.Get()) page->OnReturnedFromPurchase();
    };
    purchase->CustomStart(this, PowerUpItem::TypeName(item->powerUpType), item->displayName, item->previewSprite,
                          item->unitPrice, true, process, onReturn, {});
}

void PowerUpShopScreen::OnHandlePowUpPurchase(const std::string& productName, int quantity,
                                              const PurchaseCallback& purchaseCallback) {
    GameApp* app = game();
    const PowerUpItem* item = purchasedItem.Get();
    // Starts out as a failure, which stands when the purchased row no longer exists.
    Purchase::PurchaseResult result{false, Purchase::ITEM_UNAVAILABLE_MSG};
    if (item) result = Purchase::PurchasePowerUp(user(), item->powerUpType, productName, item->unitPrice, quantity);
    if (result.success && app->AnalyticsOn()) {
        app->AddGameAndUserAnalyticsParams(GameApp::Full);
        app->SendAnalytics("PowerUp Purchased", "Item", PowerUpItem::TypeName(item->powerUpType), "Quantity", quantity);
    }
    if (purchaseCallback) purchaseCallback({result.success, {}});
}

void PowerUpShopScreen::OnReturnedFromPurchase() {
    SyncItems();
}

void PowerUpShopScreen::SlideOutThen(void (ShopScreen::*page)()) {
    ShopPageMoves::SlideOutThen(panelTweener, shopScreen, page);
}

void PowerUpShopScreen::OnSkinShopPressed() {
    if (GameApp* app = game()) app->PlayConfirmSound();
    SlideOutThen(&ShopScreen::EnterSkinScreen);
}

void PowerUpShopScreen::OnSkinPacksPressed() {
    if (GameApp* app = game()) app->PlayConfirmSound();
    SlideOutThen(static_cast<void (ShopScreen::*)()>(&ShopScreen::EnterSkinPackScreen));
}

void PowerUpShopScreen::OnCoinBarPressed() {
    ShopPageMoves::OpenCoinShop(game(), this);
}

void PowerUpShopScreen::OnBackButtonPressed() {
    // LeavePage is handed over as the end callback, so the panel slides out before the page is
    // left; without a tweener it is called at once.
    FadeOut(UI::ScreenContinuation::Bind(this, &PowerUpShopScreen::LeavePage));
}

void PowerUpShopScreen::LeavePage() {
    ShopPageMoves::Leave(shopScreen.Get(), this);
}

void PowerUpShopScreen::FadeOut(Action onEnd) {
    ShopPageMoves::FadeOut(panelTweener, std::move(onEnd));
}

}  // namespace Stackfall
