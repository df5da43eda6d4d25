/*
 * Holds the page changes that shop pages share: sliding a panel in or out, opening the coin page
 * and leaving. The methods keep no state; what should happen after a slide travels as a callback.
 */
#include "game/shop/ShopPageMoves.h"

#include "game/ads/AdOverlay.h"
#include "game/app/GameApp.h"
#include "game/shop/CoinShopScreen.h"
#include "game/shop/ShopScreen.h"
#include "game/shop/VirtualProductPurchaseScreen.h"

namespace Stackfall {

void ShopPageMoves::SlideIn(const engine::Ref<OrvexGameUtils::PanelTweener>& panelTweener) {
    if (OrvexGameUtils::PanelTweener* tweener = panelTweener.Get())
        tweener->TweenFromTo({1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f});
}

void ShopPageMoves::FadeOut(const engine::Ref<OrvexGameUtils::PanelTweener>& panelTweener, Action onEnd) {
    // With nothing to run afterwards, the panel is not moved at all.
    if (!onEnd) return;
    OrvexGameUtils::PanelTweener* tweener = panelTweener.Get();
    if (!tweener) {
        // A page without a tweener still has to move on, so the callback runs immediately.
        onEnd();
        return;
    }
    tweener->TweenTo({1.0f, 0.0f, 0.0f}, std::move(onEnd));
}

void ShopPageMoves::SlideOutThen(const engine::Ref<OrvexGameUtils::PanelTweener>& panelTweener,
                                 const engine::Ref<ShopScreen>& shopScreen, void (ShopScreen::*page)()) {
    // The lambda needs its own copy of the Ref, as it may run after the caller's reference has
    // gone. A shop destroyed during the slide is then skipped.
    engine::Ref<ShopScreen> shopRef = shopScreen;
    FadeOut(panelTweener, [shopRef, page] {
        if (ShopScreen* shop = shopRef.Get()) (shop->*page)();
    });
}

void ShopPageMoves::OpenCoinShop(GameApp* app, OrvexGameUtils::AppState* page) {
    CoinShopScreen* coins = app ? app->coinShopScreen.Get() : nullptr;
    if (!coins) return;
    app->PlayConfirmSound();
    coins->CustomStart(page, {});
}

bool ShopPageMoves::PurchaseOrAdRunning(const GameApp* app) {
    if (!app) return false;
    const VirtualProductPurchaseScreen* purchase = app->virtualProductPurchaseScreen.Get();
    const AdOverlay* overlay = app->adOverlay.Get();
    return (purchase && purchase->IsRunning()) || (overlay && overlay->IsRunning());
}

void ShopPageMoves::Leave(ShopScreen* shop, OrvexGameUtils::AppState* page) {
    if (shop) {
        shop->OnReturnPressed();
    } else if (page) {
        page->EndState();
    }
}

}  // namespace Stackfall
