#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Cloneable.h"
#include "engine/core/Ref.h"
#include "game/app/GameAppState.h"
#include "game/shop/ShopPageBar.h"

namespace Stackfall {

class PowerUpShopScreen;
class SkinListScreen;
class SkinPackListScreen;
class SkinPackDefinition;

// The container state under which the shop's pages run, one at a time: skins, skin packs and power-ups.
// It is opened as the shop (items not yet owned, with the power-ups tab) or as the wardrobe (owned items,
// with the colour tab), remembers who opened it, and switches pages when a page asks.
class ShopScreen : public engine::Cloneable<ShopScreen, GameAppState> {
public:
    using Action = std::function<void()>;
    using PageBarMode = UI::ShopPageBar::PageBarMode;
    enum class Page : std::int32_t { Skins = 0, SkinPacks = 1, Items = 2 };

    // What the pages' back buttons do; none means the shop ends itself.
    Action onReturn;
    engine::Ref<SkinListScreen> skinListScreen;
    engine::Ref<SkinPackListScreen> skinPackListScreen;
    engine::Ref<PowerUpShopScreen> itemShopScreen;

    PageBarMode mode() const { return mode_; }
    void SetMode(PageBarMode mode) { mode_ = mode; }

    void StartInShopMode(OrvexGameUtils::AppState* parentState, Page startPage, Action onReturn);
    void StartInEditMode(OrvexGameUtils::AppState* parentState, Action onReturn);
    void CustomStart(OrvexGameUtils::AppState* parentState, PageBarMode mode, Page startPage, Action onReturn);

    // The last two arguments are there for the callers' symmetry with the other screens; they change nothing.
    void EnterPage(Page page, Action onReturn = {}, bool skipAnim = false);
    void EnterSkinScreen();
    void EnterSkinEditScreen();
    void EnterSkinPackScreen() { EnterSkinPackScreen(nullptr); }
    void EnterSkinPackScreen(SkinPackDefinition* packDef);
    void EnterSkinPackContentsScreen(SkinPackDefinition* packDef, const std::string& backText, Action onBack);
    void EnterItemShopScreen();
    void OnReturnPressed();

protected:
    void OnInitComponent() override;
    void OnStartState(OrvexGameUtils::AppState* parentState) override;
    void OnExitState() override;

private:
    PageBarMode mode_ = PageBarMode::Shop;
};

}  // namespace Stackfall
