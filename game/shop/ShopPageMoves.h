#pragma once

#include <functional>

#include "engine/core/Ref.h"
#include "framework/tweening/PanelTweener.h"

namespace OrvexGameUtils {
class AppState;
}

namespace Stackfall {

class GameApp;
class ShopScreen;

// The moves every shop page makes the same way: slide in on arrival and out before going elsewhere, open the free-coin
// screen over itself, and leave through the container (or end itself when it runs alone).
class ShopPageMoves {
public:
    using Action = std::function<void()>;

    // Nothing without onEnd; at once without a tweener; otherwise one canvas width to the right, then onEnd.
    static void FadeOut(const engine::Ref<OrvexGameUtils::PanelTweener>& panelTweener, Action onEnd);
    // In from one canvas width to the right; nothing without a tweener.
    static void SlideIn(const engine::Ref<OrvexGameUtils::PanelTweener>& panelTweener);
    // Slides out, then opens another page of the container, if the container still lives.
    static void SlideOutThen(const engine::Ref<OrvexGameUtils::PanelTweener>& panelTweener,
                             const engine::Ref<ShopScreen>& shopScreen, void (ShopScreen::*page)());
    // With the root's coin screen: the confirm sound and the coin screen over the page, with no return action.
    static void OpenCoinShop(GameApp* app, OrvexGameUtils::AppState* page);
    // A purchase or an advert over the page takes the presses; cards pressed beneath it do nothing.
    static bool PurchaseOrAdRunning(const GameApp* app);
    // The container decides where its back button leads; a page without one ends itself.
    static void Leave(ShopScreen* shop, OrvexGameUtils::AppState* page);
};

}  // namespace Stackfall
