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

// The moves every shop page makes the same way: slide out before going elsewhere, open the free-coin
// screen over itself, and leave through the container (or end itself when it runs alone).
class ShopPageMoves {
public:
    using Action = std::function<void()>;

    // Nothing without onEnd; at once without a tweener; otherwise one canvas width to the right, then onEnd.
    static void FadeOut(const engine::Ref<OrvexGameUtils::PanelTweener>& panelTweener, Action onEnd);
    // With the root's coin screen: the confirm sound and the coin screen over the page, with no return action.
    static void OpenCoinShop(GameApp* app, OrvexGameUtils::AppState* page);
    // The container decides where its back button leads; a page without one ends itself.
    static void Leave(ShopScreen* shop, OrvexGameUtils::AppState* page);
};

}  // namespace Stackfall
