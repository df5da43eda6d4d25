/*
 * Builds the skin page's cards, previews the chosen skin and carries out what the cards' buttons
 * ask. Starting the page finds the shop, whose mode decides which skins get a card, then fills the
 * cards and previews the worn skin. A card press comes back here, changes the preview and, for an
 * owned skin, the worn skin, after which SyncItems redraws the cards. Purchases, adverts and
 * slides finish later through callbacks, so the skin or pack concerned waits in a member until
 * then. Each frame advances the preview's turning and its load timer.
 */
#include "game/shop/SkinListScreen.h"

#include <bit>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "framework/GameObjectUtils.h"
#include "game/ads/AdOverlay.h"
#include "game/app/GameApp.h"
#include "game/app/ScreenContinuation.h"
#include "game/app/SpriteResources.h"
#include "game/data/CaseInsensitive.h"
#include "game/racers/PlayerSkin.h"
#include "game/shop/ColorItem.h"
#include "game/shop/ShopItemUi.h"
#include "game/shop/ShopPageBar.h"
#include "game/shop/ShopPageMoves.h"
#include "game/shop/ShopScreen.h"
#include "game/shop/SkinItem.h"

namespace Stackfall {

namespace {

using PageId = UI::ShopPageBar::PageId;
using Ui = ShopItemUi;

template <class T>
void ShowObjectOf(const engine::Ref<T>& component, bool visible) {
    if (T* c = component.Get()) c->gameObject()->SetActive(visible);
}

}  // namespace

// The cards, colour items, preview instance, selection and subscription token are left out and
// start empty in the copy. A new editor reference must be added here to reach copies.
SkinListScreen::SkinListScreen(const SkinListScreen& other)
    : engine::Cloneable<SkinListScreen, UI::SimpleMainMenuScreen>(other),
      shopScreen(other.shopScreen),
      listRoot(other.listRoot),
      itemTemplate(other.itemTemplate),
      selectionSound(other.selectionSound),
      descBox(other.descBox),
      skinNameLabel(other.skinNameLabel),
      descLabel(other.descLabel),
      skinPreviewImage(other.skinPreviewImage),
      panelTweener(other.panelTweener),
      scrollRect(other.scrollRect),
      pageBar(other.pageBar),
      skinListSection(other.skinListSection),
      skinEditSection(other.skinEditSection),
      skinColorItemRoot(other.skinColorItemRoot),
      skinPreviewLayer(other.skinPreviewLayer),
      skinPreviewCam(other.skinPreviewCam),
      skinPreviewRoot(other.skinPreviewRoot),
      skinPreviewScaleTweener(other.skinPreviewScaleTweener),
      previewTurnSpeed(other.previewTurnSpeed),
      loadDelay(other.loadDelay) {}

// ---- Starting, sections and refreshing ----

void SkinListScreen::CustomStart(OrvexGameUtils::AppState* parentState, bool startInListMode) {
    StartAsSubOrStandalone(this, parentState);
    // Comes after the start because OnStartState opens the list section itself.
    if (!startInListMode) EnterSection(false);
}

void SkinListScreen::OnInitComponent() {
    UI::SimpleMainMenuScreen::OnInitComponent();
    if (!shopScreen) shopScreen = GetComponentInParent<ShopScreen>(true);
    // The template only serves to be cloned, so it must not show up as a card of its own.
    if (itemTemplate) itemTemplate->gameObject()->SetActive(false);
}

void SkinListScreen::OnStartState(OrvexGameUtils::AppState* parentState) {
    UI::SimpleMainMenuScreen::OnStartState(parentState);
    // Counts the starts, so runId() tells one run of the page from the next.
    ++runId_;
    gameObject()->SetActive(true);
    // The shop must be known before the page bar and the cards are set up, since both depend on
    // its mode.
    if (!shopScreen) shopScreen = FindParentStateByType<ShopScreen>();
    SetUpPageBar();
    BuildCards();
    GatherColorItems();
    engine::Ref<SkinListScreen> self(this);
    // The subscriber holds a Ref rather than a bare pointer, and the token is given back in
    // OnExitState, so a page that is not running does not redraw its cards.
    purchaseListToken_ = User::onPurchaseListChanged.Subscribe([self] {
        if (SkinListScreen* page = self.Get()) page->SyncItems();
    });
    SelectWornSkin();
    if (engine::ScrollRect* scroll = scrollRect.Get()) scroll->ScrollToTop();
    ShopPageMoves::SlideIn(panelTweener);
    EnterSection(true);
}

void SkinListScreen::OnExitState() {
    User::onPurchaseListChanged.Unsubscribe(purchaseListToken_);
    // The preview stage lives outside the page, so it would go on drawing a page nobody sees.
    ClearPreviewSkin();
    // Forgetting the selection makes the next start see a changed skin and load its preview at
    // once. Left in place, the same skin would count as unchanged and wait out loadDelay.
    curSkinDef = nullptr;
    gameObject()->SetActive(false);
    UI::SimpleMainMenuScreen::OnExitState();
}

void SkinListScreen::OnUpdateState() {
    UpdateSkinPreview();
    UI::SimpleMainMenuScreen::OnUpdateState();
}

void SkinListScreen::SetUpPageBar() {
    UI::ShopPageBar* bar = pageBar.Get();
    if (!bar) return;
    if (ShopScreen* shop = shopScreen.Get()) {
        bar->SetMode(shop->mode());
    } else {
        // On its own the page has no other pages to go to.
        bar->ShowAllTabs(false);
    }
}

// A page without a shop counts as not in edit mode, so it lists the skins still to be bought.
bool SkinListScreen::inEditMode() const {
    const ShopScreen* shop = shopScreen.Get();
    return shop && shop->mode() == ShopScreen::PageBarMode::SkinEdit;
}

bool SkinListScreen::ListsSkin(const SkinDefinition& skin) const {
    return skin.purchased() == inEditMode();
}

// Card i always stands for skin i; skins that do not belong in the current mode keep a hidden
// card. With five skins, two of them owned, the shop shows three cards and the wardrobe two. The
// choice is made only here, so a skin bought while the page is open keeps its card until the page
// starts again.
void SkinListScreen::BuildCards() {
    std::erase_if(skinItems, [](const engine::Ref<SkinItem>& card) { return !card; });
    GameApp* app = game();
    if (!app || !app->data) return;
    // Ownership has to be brought up to date first, because ListsSkin reads it below.
    app->data->SyncPurchasedToUser(app->user());
    auto& skins = app->data->skins;
    SkinItem* cardTemplate = itemTemplate.Get();
    // Only the shortfall is cloned: cards from an earlier run are used again, and surplus ones are
    // hidden by the loop below.
    while (cardTemplate && skinItems.size() < skins.size()) {
        auto* card = engine::Object::Instantiate(cardTemplate->gameObject(), listRoot.Get());
        skinItems.emplace_back(card->GetComponent<SkinItem>());
    }
    for (size_t i = 0; i < skinItems.size(); ++i) {
        SkinItem* card = skinItems[i].Get();
        if (!card) continue;
        if (i < skins.size() && ListsSkin(skins[i])) {
            card->InitItem(this, &skins[i]);
        } else {
            card->gameObject()->SetActive(false);
        }
    }
}

void SkinListScreen::GatherColorItems() {
    colorItems.clear();
    engine::Transform* root = skinColorItemRoot.Get();
    if (!root) return;
    // The items are placed in the layout beforehand and each brings its own colorId; the list is
    // rebuilt at each start.
    for (ColorItem* item : root->gameObject()->GetComponentsInChildren<ColorItem>(true)) {
        colorItems.emplace_back(item);
        item->InitItem(this, item->colorId);
    }
}

// Previews the worn skin even when it has no visible card, as an owned skin has none in the shop.
// When the worn name matches no skin, or there is no user, the first skin stands in; with no skins
// at all the preview is emptied.
void SkinListScreen::SelectWornSkin() {
    GameApp* app = game();
    if (!app || !app->data || app->data->skins.empty()) {
        SetPreviewSkinDef(nullptr, true);
        return;
    }
    const User* user = app->user();
    SkinDefinition* worn = user ? app->data->FindSkinByProductName(user->playerSkinName) : nullptr;
    SetPreviewSkinDef(worn ? worn : &app->data->skins.front(), true);
}

void SkinListScreen::EnterSection(bool skinList) {
    if (UI::ShopPageBar* bar = pageBar.Get()) bar->HighlightPage(skinList ? PageId::Skin : PageId::Edit);
    Ui::Show(skinListSection, skinList);
    Ui::Show(skinEditSection, !skinList);
}

void SkinListScreen::SyncItems() {
    GameApp* app = game();
    // Refreshes the ownership flags before the cards read them in SyncState.
    if (app && app->data) app->data->SyncPurchasedToUser(app->user());
    for (const auto& ref : skinItems) {
        if (SkinItem* card = ref.Get()) card->SyncState();
    }
}

bool SkinListScreen::IsSkinSelected(const std::string& productId) const {
    const GameApp* app = game();
    const User* user = app ? app->user() : nullptr;
    return user && user->IsSkinUsedByPlayer(productId);
}

bool SkinListScreen::IsColorSelected(int colorId) const {
    const GameApp* app = game();
    const User* user = app ? app->user() : nullptr;
    return user && user->playerFactionId == colorId;
}

// Compares names without regard to case and returns the first match, which may be a hidden card,
// or null.
SkinItem* SkinListScreen::FindItemByProductName(const std::string& productName) const {
    for (const auto& ref : skinItems) {
        SkinItem* card = ref.Get();
        if (card && card->skinDef() && CaseInsensitive::Equals(card->skinDef()->productName, productName))
            return card;
    }
    return nullptr;
}

// ---- Preview ----

void SkinListScreen::SetPreviewSkinDef(SkinDefinition* skinDef, bool noDelay) {
    // Updates the texts at once, but the model only at once with noDelay. Otherwise the old model
    // is cleared and UpdateSkinPreview loads the new one when the timer runs out. Selecting the
    // same skin again leaves its model standing.
    ShowObjectOf(skinNameLabel, skinDef != nullptr);
    Ui::Show(descBox, skinDef && !skinDef->description.empty());
    ShowObjectOf(skinPreviewImage, false);
    if (skinDef) {
        Ui::Write(skinNameLabel, skinDef->displayName);
        Ui::Write(descLabel, skinDef->description);
        timeSinceSelection = 0.0f;
    }
    if (skinDef != curSkinDef) {
        if (noDelay) {
            LoadSkinPreview(skinDef);
        } else {
            // Nothing shows while the player is still browsing.
            ClearPreviewSkin();
        }
    }
    // Set last, because the comparison above needs the previous selection.
    curSkinDef = skinDef;
}

void SkinListScreen::UpdateSkinPreview() {
    const float dt = engine::Time::unscaledDeltaTime();
    // Turning comes before the early return, so a loaded model goes on turning after the timer has
    // finished.
    TurnPreview(dt);
    if (!curSkinDef || timeSinceSelection >= loadDelay) return;
    // With a loadDelay of 1.0 and frames of 0.3 seconds the timer reads 0.3, 0.6, 0.9 and then
    // 1.2, so the fourth frame loads the model. Another selection in between sets it back to zero.
    timeSinceSelection += dt;
    if (timeSinceSelection > loadDelay) LoadSkinPreview(curSkinDef);
}

void SkinListScreen::TurnPreview(float dt) {
    engine::Transform* root = skinPreviewRoot.Get();
    // At 40 degrees per second, a frame of 0.5 seconds turns the model by 20 degrees.
    if (root && skinInstance) root->Rotate({0.0f, previewTurnSpeed * dt, 0.0f});
}

int SkinListScreen::PreviewLayer() const {
    // The count of trailing zero bits is the index of the lowest layer set: a mask of 40, with
    // bits 3 and 5 set, gives layer 3. The zero test comes first because an empty mask would give
    // 32, which is no bit of the mask.
    if (skinPreviewLayer != 0) return std::countr_zero(skinPreviewLayer);
    const engine::Transform* root = skinPreviewRoot.Get();
    return root ? root->gameObject()->layer() : 0;
}

void SkinListScreen::LoadSkinPreview(SkinDefinition* skinDef) {
    if (!skinDef || skinDef->assetPath.empty()) {
        ClearPreviewSkin();
        return;
    }
    // The wanted model is already standing, so it is only shown again instead of being loaded
    // anew.
    if (loadedSkinPath == skinDef->assetPath && skinInstance) {
        skinInstance->gameObject()->SetActive(true);
        ShowObjectOf(skinPreviewCam, true);
        // Puts the timer well past the default loadDelay, which stops UpdateSkinPreview from
        // loading again.
        timeSinceSelection = 1000.0f;
        return;
    }
    if (PlayerSkin* old = skinInstance.Get()) engine::Object::Destroy(old->gameObject());
    skinInstance = {};
    engine::GameObject* prefab = skinDef->LoadSkinPrefab();
    // Checked on the prefab, so that nothing is instantiated that skinInstance could not track and
    // later destroy.
    if (!prefab || !prefab->GetComponent<PlayerSkin>()) {
        engine::Log::Error("Can't load skin [{0}] for preview! [{1}] \n", skinDef->productName,
                           skinDef->assetPath);
        ClearPreviewSkin();
        return;
    }
    engine::GameObject* copy = engine::Object::Instantiate(prefab, skinPreviewRoot.Get());
    // Restores the prefab's own offset, rotation and scale relative to the preview root.
    copy->transform()->SetLocalPosition(prefab->transform()->localPosition());
    copy->transform()->SetLocalRotation(prefab->transform()->localRotation());
    copy->transform()->SetLocalScale(prefab->transform()->localScale());
    skinInstance = copy->GetComponent<PlayerSkin>();
    loadedSkinPath = skinDef->assetPath;
    timeSinceSelection = 1000.0f;
    ShowObjectOf(skinPreviewImage, false);
    ShowObjectOf(skinPreviewCam, true);
    // Covers the children too, so that the whole model is on the preview's layer.
    OrvexGameUtils::GameObjectUtils::SetLayerRecursively(copy, PreviewLayer());
    copy->SetActive(true);
    const GameApp* app = game();
    // Works on skinInstance, so it must follow the assignment above.
    if (app && app->user()) SetSkinColor(app->user()->playerFactionId);
    if (OrvexGameUtils::ScaleTweener* pop = skinPreviewScaleTweener.Get()) pop->TweenFromTo(0.0f, 1.0f);
}

// Also resets the timer and the loaded path, so the next request loads a model afresh. The camera
// is switched off along with the model.
void SkinListScreen::ClearPreviewSkin() {
    if (PlayerSkin* old = skinInstance.Get()) engine::Object::Destroy(old->gameObject());
    skinInstance = {};
    timeSinceSelection = 0.0f;
    loadedSkinPath.clear();
    ShowObjectOf(skinPreviewCam, false);
}

void SkinListScreen::SetSkinColor(int colorId) {
    const GameApp* app = game();
    PlayerSkin* skin = skinInstance.Get();
    if (skin && app && app->data) skin->SetColor(app->data->GetFactionColor(colorId));
}

void SkinListScreen::SyncColors() {
    for (const auto& ref : colorItems) {
        if (ColorItem* item = ref.Get()) item->SyncState();
    }
}

// ---- Card, colour and tab handlers ----

bool SkinListScreen::IsBusy() {
    return ShopPageMoves::PurchaseOrAdRunning(game());
}

void SkinListScreen::WearSkin(const SkinDefinition& skin) {
    GameApp* app = game();
    if (User* user = app ? app->user() : nullptr) user->SetPlayerSkin(skin.productName);
}

// An unowned skin is previewed with the blocked sound but not worn. The cards are synced last, so
// the selection mark moves to the skin just put on.
void SkinListScreen::OnItemSelected(SkinItem* item) {
    SkinDefinition* skin = item ? item->skinDef() : nullptr;
    GameApp* app = game();
    if (!skin || !app) return;
    if (skin->purchased()) {
        app->PlaySystemSoundEffect(selectionSound);
    } else {
        app->PlayBlockedSound();
    }
    SetPreviewSkinDef(skin, false);
    if (skin->purchased()) WearSkin(*skin);
    SyncItems();
}

void SkinListScreen::OnItemPurchaseButtonPressed(SkinItem* item) {
    if (!item || !item->skinDef() || IsBusy()) return;
    OnItemSelected(item);
    SkinDefinition* skin = item->skinDef();
    // Kept for OnHandleSkinPurchase, which is given only a product name when the purchase goes
    // through.
    purchasedSkinDef = skin;
    GameApp* app = game();
    VirtualProductPurchaseScreen* purchase = app ? app->virtualProductPurchaseScreen.Get() : nullptr;
    if (!purchase) return;
    engine::Ref<SkinListScreen> self(this);
    // The purchase screen gets an answer either way: if the page is gone, the callback reports the
    // item as unavailable and nothing is bought.
    auto process = [self](const std::string& productName, int quantity,
                          VirtualProductPurchaseScreen::PurchaseResultCallback callback) {
        if (SkinListScreen* page = self.Get()) {
            page->OnHandleSkinPurchase(productName, quantity, callback);
        } else if (callback) {
            callback({false, VirtualProductPurchaseScreen::ITEM_UNAVAILABLE_MSG});
        }
    };
    auto onReturn = [self] {
        if (SkinListScreen* page = self.Get()) page->OnReturnedFromSkinPurchase();
    };
    purchase->CustomStart(this, skin->productName, skin->displayName, UI::SpriteResources::Load(skin->icon),
                          skin->coinFinalPrice(), false, process, onReturn, {});
}

void SkinListScreen::OnHandleSkinPurchase(
    const std::string& productName, int, const VirtualProductPurchaseScreen::PurchaseResultCallback& purchaseCallback) {
    GameApp* app = game();
    User* user = app ? app->user() : nullptr;
    const VirtualProductPurchaseScreen::PurchaseResult result =
        VirtualProductPurchaseScreen::PurchaseItemWithCoins(user, purchasedSkinDef, productName);
    // The user is not tested again here, so a successful result must imply that there is one. A
    // bought skin is put on straight away.
    if (result.success) {
        user->SetPlayerSkin(productName);
        if (app->AnalyticsOn()) {
            app->AddGameAndUserAnalyticsParams(GameApp::Full);
            app->SendAnalytics("Skin Purchased", "SkinName", productName);
        }
    }
    // With the reason, so the error box says why nothing was bought.
    if (purchaseCallback) purchaseCallback(result);
}

void SkinListScreen::OnSkinItemVideoAdButtonPressed(SkinItem* item) {
    if (!item || IsBusy()) return;
    OnItemSelected(item);
    GameApp* app = game();
    AdOverlay* overlay = app ? app->adOverlay.Get() : nullptr;
    SkinDefinition* skin = item->skinDef();
    if (!overlay || !skin) return;
    // Remembered because OnAdReturned takes no arguments.
    videoWatchedForSkinDef = skin;
    overlay->ViewAd(this, OrvexGameUtils::AdManager::VideoAd, UI::ScreenContinuation::Bind(this, &SkinListScreen::OnAdReturned),
                    UI::ScreenContinuation::Bind(this, &SkinListScreen::OnAdFailed), false);
}

void SkinListScreen::OnAdReturned() {
    GameApp* app = game();
    User* user = app ? app->user() : nullptr;
    SkinDefinition* skin = videoWatchedForSkinDef;
    if (!user || !skin) return;
    user->AddWatchedVideoForProduct(skin->productName, 1);
    // Brings ownership up to date after the counted video, so the test below can tell whether this
    // one earned the skin.
    SyncItems();
    if (skin->purchased()) {
        WearSkin(*skin);
        // A second pass is needed because the worn skin has changed since the first.
        SyncItems();
    }
    if (app->AnalyticsOn()) {
        app->AddGameAndUserAnalyticsParams(GameApp::Full);
        app->SendAnalytics("Skin Ad Watched", "SkinName", skin->productName, "AdNum", skin->videoAdsWatched());
    }
}

void SkinListScreen::OnSkinItemPackageButtonPressed(SkinItem* item) {
    SkinDefinition* skin = item ? item->skinDef() : nullptr;
    if (!skin || !skin->pack || !shopScreen || IsBusy()) return;
    // The pack waits here while the page slides out; EnterSkinPackPreview reads it afterwards.
    clickedPackDef = skin->pack.Get();
    if (GameApp* app = game()) app->PlayConfirmSound();
    FadeOut(UI::ScreenContinuation::Bind(this, &SkinListScreen::EnterSkinPackPreview));
}

void SkinListScreen::EnterSkinPackPreview() {
    ShopScreen* shop = shopScreen.Get();
    if (!shop || !clickedPackDef) return;
    engine::Ref<ShopScreen> shopRef(shop);
    // The way back goes through the shop, which starts the skin page afresh. If the shop has gone
    // by then, the action does nothing.
    shop->EnterSkinPackContentsScreen(clickedPackDef, "Skins", [shopRef] {
        if (ShopScreen* s = shopRef.Get()) s->EnterSkinScreen();
    });
}

void SkinListScreen::OnColorSelected(int colorId) {
    GameApp* app = game();
    User* user = app ? app->user() : nullptr;
    if (user && app->data) {
        app->PlayConfirmSound();
        user->SetPlayerColor(colorId);
        // Uses the colour now stored in the user rather than the argument, so the preview agrees
        // with the marks that IsColorSelected gives.
        SetSkinColor(user->playerFactionId);
    }
    SyncColors();
}

void SkinListScreen::OnSkinPagePressed() {
    if (GameApp* app = game()) app->PlayConfirmSound();
    EnterSection(true);
}

void SkinListScreen::OnEditPagePressed() {
    if (GameApp* app = game()) app->PlayConfirmSound();
    EnterSection(false);
}

void SkinListScreen::SlideOutThen(void (ShopScreen::*page)()) {
    ShopPageMoves::SlideOutThen(panelTweener, shopScreen, page);
}

void SkinListScreen::OnSkinPacksPagePressed() {
    if (GameApp* app = game()) app->PlayConfirmSound();
    // Picks the overload without a pack, as SlideOutThen takes a page method with no arguments.
    SlideOutThen(static_cast<void (ShopScreen::*)()>(&ShopScreen::EnterSkinPackScreen));
}

void SkinListScreen::OnItemShopPressed() {
    if (GameApp* app = game()) app->PlayConfirmSound();
    SlideOutThen(&ShopScreen::EnterItemShopScreen);
}

void SkinListScreen::OnCoinBarPressed() {
    ShopPageMoves::OpenCoinShop(game(), this);
}

void SkinListScreen::OnBackButtonPressed() {
    // Leaving waits for the end of the slide; doing it first would hide the page before it could
    // move out.
    FadeOut(UI::ScreenContinuation::Bind(this, &SkinListScreen::LeavePage));
}

void SkinListScreen::LeavePage() {
    ShopPageMoves::Leave(shopScreen.Get(), this);
}

void SkinListScreen::FadeOut(Action onEnd) {
    ShopPageMoves::FadeOut(panelTweener, std::move(onEnd));
}

}  // namespace Stackfall
