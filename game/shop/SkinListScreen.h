#pragma once

// [SECTION] Editor references: the page, its list, its preview
// [SECTION] Run-time state
// [SECTION] Starting, sections and refreshing
// [SECTION] Preview
// [SECTION] Card, colour and tab handlers
// [SECTION] Callbacks handed to the purchase screen, the advert overlay and the tweeners

#include <cstdint>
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
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "framework/tweening/PanelTweener.h"
#include "framework/tweening/ScaleTweener.h"
#include "framework/tweening/UniversalText.h"
#include "game/app/SimpleMainMenuScreen.h"
#include "game/data/SkinDefinition.h"
#include "game/data/SkinPackDefinition.h"
#include "game/shop/VirtualProductPurchaseScreen.h"

namespace Stackfall {

class ColorItem;
class PlayerSkin;
class ShopScreen;
class SkinItem;
namespace UI {
class ShopPageBar;
}

// The skin page of the shop and, in the wardrobe, the page that lists owned skins with the colour
// choice. The selected skin turns in a 3D preview drawn by the page's own camera on a layer of its own,
// loaded only once the selection has rested a moment, so browsing through cards loads nothing. The preview
// and the page run on unscaled time: the shop also opens over a paused match.
class SkinListScreen : public engine::Cloneable<SkinListScreen, UI::SimpleMainMenuScreen> {
public:
    using Action = std::function<void()>;

    SkinListScreen() = default;
    // A copy keeps the layout; the cards made for the original stay with it.
    SkinListScreen(const SkinListScreen& other);

    // [SECTION] Editor references: the page, its list, its preview
    engine::Ref<ShopScreen> shopScreen;
    engine::Ref<engine::Transform> listRoot;
    engine::Ref<SkinItem> itemTemplate;
    std::vector<engine::Ref<SkinItem>> skinItems;
    std::shared_ptr<const engine::AudioClip> selectionSound;
    engine::Ref<engine::GameObject> descBox;
    engine::Ref<OrvexGameUtils::UniversalText> skinNameLabel;
    engine::Ref<OrvexGameUtils::UniversalText> descLabel;
    engine::Ref<engine::Image> skinPreviewImage;
    engine::Ref<OrvexGameUtils::PanelTweener> panelTweener;
    engine::Ref<engine::ScrollRect> scrollRect;
    engine::Ref<UI::ShopPageBar> pageBar;
    engine::Ref<engine::GameObject> skinListSection;
    engine::Ref<engine::GameObject> skinEditSection;
    engine::Ref<engine::Transform> skinColorItemRoot;
    uint32_t skinPreviewLayer = 0;  // layer mask; the first layer set is the preview's
    engine::Ref<engine::Camera> skinPreviewCam;
    engine::Ref<engine::Transform> skinPreviewRoot;
    engine::Ref<OrvexGameUtils::ScaleTweener> skinPreviewScaleTweener;
    // How fast the preview turns about its upright axis, degrees per unscaled second.
    float previewTurnSpeed = 40.0f;

    // [SECTION] Run-time state
    engine::Ref<PlayerSkin> skinInstance;
    float timeSinceSelection = 0.0f;
    std::string loadedSkinPath;
    float loadDelay = 1.0f;
    SkinDefinition* purchasedSkinDef = nullptr;
    SkinDefinition* videoWatchedForSkinDef = nullptr;
    SkinDefinition* curSkinDef = nullptr;
    SkinPackDefinition* clickedPackDef = nullptr;
    std::vector<engine::Ref<ColorItem>> colorItems;

    // [SECTION] Starting, sections and refreshing
    void CustomStart(OrvexGameUtils::AppState* parentState, bool startInListMode);
    void StartSkinList(OrvexGameUtils::AppState* parentState) { CustomStart(parentState, true); }
    void StartSkinEdit(OrvexGameUtils::AppState* parentState) { CustomStart(parentState, false); }
    void EnterSection(bool skinList);
    void EnterSkinListSection() { EnterSection(true); }
    void EnterSkinEditSection() { EnterSection(false); }
    void SyncItems();
    bool IsSkinSelected(const std::string& productId) const;
    bool IsColorSelected(int colorId) const;
    SkinItem* FindItemByProductName(const std::string& productName) const;
    // Whether the page lists only owned skins (the wardrobe) rather than those still to get (the shop).
    bool inEditMode() const;

    // [SECTION] Preview
    void SetPreviewSkinDef(SkinDefinition* skinDef, bool noDelay);
    void LoadSkinPreview(SkinDefinition* skinDef);
    void ClearPreviewSkin();
    void UpdateSkinPreview();
    void SetSkinColor(int colorId);
    void SyncColors();
    // The layer the preview is drawn on: the first set in skinPreviewLayer, or, with none set, the layer
    // of skinPreviewRoot (the scene's preview layer) rather than no layer at all.
    int PreviewLayer() const;

    // [SECTION] Card, colour and tab handlers
    void OnItemSelected(SkinItem* item);
    void OnItemPurchaseButtonPressed(SkinItem* item);
    void OnSkinItemVideoAdButtonPressed(SkinItem* item);
    void OnSkinItemPackageButtonPressed(SkinItem* item);
    void OnColorSelected(int colorId);
    void OnSkinPagePressed();
    void OnEditPagePressed();
    void OnSkinPacksPagePressed();
    void OnItemShopPressed();
    void OnCoinBarPressed();
    void OnBackButtonPressed();
    // While the purchase screen or an advert runs over the page, its cards' buttons do nothing.
    bool IsBusy();

    // [SECTION] Callbacks handed to the purchase screen, the advert overlay and the tweeners
    // The purchase processing: buys purchasedSkinDef at today's price when the product is that skin's;
    // anything else is reported as failure and charges nothing.
    void OnHandleSkinPurchase(const std::string& productName, int quantity,
                              const VirtualProductPurchaseScreen::PurchaseResultCallback& purchaseCallback);
    void OnReturnedFromSkinPurchase() { SyncItems(); }
    void OnAdReturned();
    void OnAdFailed() {}
    void EnterSkinPackPreview();
    void FadeOut(Action onEnd);

    unsigned runId() const { return runId_; }

protected:
    void OnInitComponent() override;
    void OnStartState(OrvexGameUtils::AppState* parentState) override;
    void OnExitState() override;
    void OnUpdateState() override;

private:
    void SetUpPageBar();
    void BuildCards();
    void GatherColorItems();
    void SelectWornSkin();
    bool ListsSkin(const SkinDefinition& skin) const;
    void WearSkin(const SkinDefinition& skin);
    void SlideOutThen(void (ShopScreen::*page)());
    void LeavePage();
    void TurnPreview(float dt);

    engine::EventToken purchaseListToken_;
    unsigned runId_ = 0;
};

}  // namespace Stackfall
