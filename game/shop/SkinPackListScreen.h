#pragma once

// [SECTION] Editor references: the page, its two sections, its preview
// [SECTION] Run-time state
// [SECTION] Starting, sections and refreshing
// [SECTION] Card and tab handlers
// [SECTION] Callbacks handed to the purchase screen, the advert overlay and the tweeners

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Cloneable.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Sprite.h"
#include "framework/GameObjectPool.h"
#include "framework/tweening/PanelTweener.h"
#include "framework/tweening/UniversalText.h"
#include "game/app/SimpleMainMenuScreen.h"
#include "game/data/SkinPackDefinition.h"
#include "game/shop/SkinPackContentItem.h"
#include "game/shop/VirtualProductPurchaseScreen.h"

namespace Stackfall {

class ShopScreen;
class SkinPackItem;
namespace UI {
class ShopPageBar;
}

// The pack page of the shop. Its list section has one card per pack (packs still to get in the shop, owned
// packs in the wardrobe); its content section shows the skins a pack gives, with a button that buys the
// pack. The skin page opens the content section directly for a skin sold only in its pack.
class SkinPackListScreen : public engine::Cloneable<SkinPackListScreen, UI::SimpleMainMenuScreen> {
public:
    using Action = std::function<void()>;
    using PurchaseCallback = VirtualProductPurchaseScreen::PurchaseResultCallback;

    static constexpr int CONTENT_POOL_CAPACITY = 8;

    SkinPackListScreen();
    // A copy keeps the layout; the cards and tiles made for the original stay with it.
    SkinPackListScreen(const SkinPackListScreen& other);

    // [SECTION] Editor references: the page, its two sections, its preview
    engine::Ref<ShopScreen> shopScreen;
    engine::Ref<engine::Transform> listRoot;
    engine::Ref<SkinPackItem> itemTemplate;
    std::vector<engine::Ref<SkinPackItem>> skinPackItems;
    std::shared_ptr<const engine::AudioClip> selectionSound;
    engine::Ref<engine::GameObject> descBox;
    engine::Ref<OrvexGameUtils::UniversalText> skinNameLabel;
    engine::Ref<OrvexGameUtils::UniversalText> descLabel;
    engine::Ref<UI::ShopPageBar> pageBar;
    engine::Ref<engine::Image> skinPreview;
    engine::Ref<OrvexGameUtils::PanelTweener> panelTweener;
    std::shared_ptr<const engine::Sprite> emptyPackSprite;
    engine::Ref<engine::ScrollRect> scrollRect;
    engine::Ref<engine::GameObject> skinPackListSection;
    engine::Ref<engine::GameObject> skinPackContentSection;
    engine::Ref<engine::GameObject> contentPageBar;
    engine::Ref<SkinPackContentItem> contentItemTemplate;
    engine::Ref<engine::Transform> skinPackContentRoot;
    OrvexGameUtils::GameObjectPool<SkinPackContentItem> contentItems{CONTENT_POOL_CAPACITY};
    std::string defaultContentBackText = "Packages";
    engine::Ref<OrvexGameUtils::UniversalText> contentBackButtonLabel;
    engine::Ref<engine::GameObject> contentPurchaseButton;
    engine::Ref<engine::ScrollRect> contentListScrollRect;
    engine::Ref<OrvexGameUtils::UniversalText> contentPriceLabel;

    // [SECTION] Run-time state
    SkinPackDefinition* selSkinPack = nullptr;
    Action onBackFromContentSection;
    SkinPackDefinition* purchasedSkinPackDef = nullptr;
    SkinPackDefinition* videoWatchedForSkinDef = nullptr;

    // [SECTION] Starting, sections and refreshing
    void StartInListSection(OrvexGameUtils::AppState* parentState, SkinPackDefinition* packDef);
    void StartInContentSection(OrvexGameUtils::AppState* parentState, SkinPackDefinition* packDef,
                               const std::string& backText, Action onBack);
    void EnterListSection(SkinPackDefinition* packDef);
    void EnterContentSection(SkinPackDefinition* packDef, const std::string& backText, Action onBack);
    void ShowSectionElements(bool asListSection);
    void SetPreviewSkinPackDef(SkinPackDefinition* skinPackDef);
    void SyncItems();
    void SyncContentScreen();
    bool IsSkinSelected(const std::string& productId) const;
    SkinPackItem* FindItemByProductName(const std::string& productName) const;
    // Whether the page lists owned packs (the wardrobe) rather than those still to get (the shop).
    bool inEditMode() const;
    // Whether the content section rather than the list shows.
    bool inContentSection() const { return inContentSection_; }
    // The tiles the content section shows, in the pack's order.
    std::vector<SkinPackContentItem*> ShownContentItems() const;

    // [SECTION] Card and tab handlers
    void OnItemSelected(SkinPackItem* item);
    void OnItemPurchaseButtonPressed(SkinPackItem* item);
    void OnSkinPackItemVideoAdButtonPressed(SkinPackItem* item);
    void OnContentPurchasePressed();
    void OnContentSectionBackPressed();
    void OnSkinPagePressed();
    void OnSkinEditPagePressed();
    void OnItemShopPressed();
    void OnCoinBarPressed();
    void OnBackButtonPressed();
    // While the purchase screen or an advert runs over the page, its buy and video buttons do nothing.
    bool IsBusy();

    // [SECTION] Callbacks handed to the purchase screen, the advert overlay and the tweeners
    // Buys purchasedSkinPackDef at today's price when the product is that pack's; anything else is
    // reported as failure and charges nothing.
    void OnHandleSkinPackPurchase(const std::string& productName, int quantity, const PurchaseCallback& purchaseCallback);
    void OnReturnedFromSkinPackPurchase();
    void OnAdReturned();
    void OnAdFailed() {}
    void GetBackFromContentSection();
    void FadeOut(Action onEnd);

    unsigned runId() const { return runId_; }

protected:
    void OnInitComponent() override;
    void OnStartState(OrvexGameUtils::AppState* parent) override;
    void OnExitState() override;

private:
    void SetUpPageBar();
    void BuildCards();
    void FillContentTiles(const SkinPackDefinition& pack);
    void BuyPack(SkinPackDefinition* pack);
    void SlideOutThen(void (ShopScreen::*page)());
    void LeavePage();

    engine::EventToken purchaseListToken_;
    bool inContentSection_ = false;
    unsigned runId_ = 0;
};

}  // namespace Stackfall
