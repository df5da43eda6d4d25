#include "game/shop/ShopPageMoves.h"

#include "game/app/GameApp.h"
#include "game/shop/CoinShopScreen.h"
#include "game/shop/ShopScreen.h"

namespace Stackfall {

void ShopPageMoves::FadeOut(const engine::Ref<OrvexGameUtils::PanelTweener>& panelTweener, Action onEnd) {
    if (!onEnd) return;
    OrvexGameUtils::PanelTweener* tweener = panelTweener.Get();
    if (!tweener) {
        onEnd();
        return;
    }
    tweener->TweenTo({1.0f, 0.0f, 0.0f}, std::move(onEnd));
}

void ShopPageMoves::OpenCoinShop(GameApp* app, OrvexGameUtils::AppState* page) {
    CoinShopScreen* coins = app ? app->coinShopScreen.Get() : nullptr;
    if (!coins) return;
    app->PlayConfirmSound();
    coins->CustomStart(page, {});
}

void ShopPageMoves::Leave(ShopScreen* shop, OrvexGameUtils::AppState* page) {
    if (shop) {
        shop->OnReturnPressed();
    } else if (page) {
        page->EndState();
    }
}

}  // namespace Stackfall
