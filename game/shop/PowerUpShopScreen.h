#pragma once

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
#include "framework/tweening/PanelTweener.h"
#include "framework/tweening/UniversalText.h"
#include "game/app/SimpleMainMenuScreen.h"
#include "game/data/PowerUpType.h"
#include "game/shop/VirtualProductPurchaseScreen.h"

namespace Stackfall {

class PowerUpItem;
class ShopScreen;
class User;
namespace UI {
class ShopPageBar;
}

// The items page of the shop: the four power-ups, each sold in any number through the purchase screen with
// its quantity selector. It runs inside the shop, from the menus or over a paused match, or on its own
// without the tabs.
class PowerUpShopScreen : public engine::Cloneable<PowerUpShopScreen, UI::SimpleMainMenuScreen> {
public:
    using Action = std::function<void()>;
    using PurchaseCallback = VirtualProductPurchaseScreen::PurchaseResultCallback;

    engine::Ref<ShopScreen> shopScreen;
    PowerUpType selType = PowerUpType::Power;
    engine::Ref<engine::Transform> listRoot;
    std::vector<engine::Ref<PowerUpItem>> powerUpItems;
    std::shared_ptr<const engine::AudioClip> selectionSound;
    engine::Ref<engine::GameObject> descBox;
    engine::Ref<OrvexGameUtils::UniversalText> nameLabel;
    engine::Ref<OrvexGameUtils::UniversalText> descLabel;
    engine::Ref<UI::ShopPageBar> pageBar;
    engine::Ref<engine::Image> previewImage;
    engine::Ref<OrvexGameUtils::PanelTweener> panelTweener;
    engine::Ref<engine::ScrollRect> scrollRect;
    engine::Ref<PowerUpItem> purchasedItem;

    PowerUpShopScreen() = default;
    // A copy keeps the layout; the rows are gathered again from its own children.
    PowerUpShopScreen(const PowerUpShopScreen& other);

    // The last two arguments are there for the callers' symmetry with the other screens; they change nothing.
    void CustomStart(OrvexGameUtils::AppState* parentState, Action onReturn = {}, bool skipAnim = false);
    void SyncItems();
    void SetPreviewPowerUp(PowerUpItem* item);
    void OnItemSelected(PowerUpItem* item);
    void OnItemPurchaseButtonPressed(PowerUpItem* item);
    // Buys `quantity` units of purchasedItem when the product is its type's; anything else, or a quantity
    // below one, is reported as failure and charges nothing.
    void OnHandlePowUpPurchase(const std::string& productName, int quantity, const PurchaseCallback& purchaseCallback);
    void OnReturnedFromPurchase();
    PowerUpItem* FindItem(PowerUpType type) const;
    // The root's profile; none without a root.
    User* user() const;

    void OnSkinShopPressed();
    void OnSkinPacksPressed();
    void OnCoinBarPressed();
    void OnBackButtonPressed();
    void FadeOut(Action onEnd);
    // While the purchase screen runs over the page, the rows' buy buttons do nothing.
    bool IsBusy();

    unsigned runId() const { return runId_; }

protected:
    void OnInitComponent() override;
    void OnStartState(OrvexGameUtils::AppState* parent) override;
    void OnExitState() override;

private:
    void SetUpPageBar();
    void SlideOutThen(void (ShopScreen::*page)());
    void LeavePage();

    engine::EventToken purchaseListToken_;
    unsigned runId_ = 0;
};

}  // namespace Stackfall
