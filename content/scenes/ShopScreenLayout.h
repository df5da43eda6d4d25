#pragma once

#include <string>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

namespace OrvexGameUtils {
class PanelTweener;
class UniversalText;
}  // namespace OrvexGameUtils

namespace Stackfall {

class ShopScreen;
namespace UI {
class CoinBar;
class ShopPageBar;
}  // namespace UI

// The shop container below the root's canvas, with its three pages below it, and the pieces every shop
// page shares: the header row (back button, coin bar) and the tab bar under it, in the menus' look.
//
// Scene paths:
//   GameRoot/UI/ShopScreen                                the container (over the menus and a paused match)
//   GameRoot/UI/ShopScreen/{SkinListScreen,SkinPackListScreen,PowerUpShopScreen}   the pages
// Below each page (the page layouts call the builders here):
//   <page>/BackButton                                     back to whoever opened the shop
//   <page>/CoinBar                                        a button: opens the free-coin screen
//   <page>/CoinBar/Coins                                  the player's coins, "12,500"
//   <page>/PageBar/{SkinTab,EditTab,PackTab,ItemTab}      the tabs, each a button
//   <page>/PageBar/<tab>/Label                            "SKIN", "EDIT", "PACK", "ITEM"
class ShopScreenLayout {
public:
    static constexpr const char* PATH = "GameRoot/UI/ShopScreen";
    static constexpr const char* SKIN_PAGE = "GameRoot/UI/ShopScreen/SkinListScreen";
    static constexpr const char* PACK_PAGE = "GameRoot/UI/ShopScreen/SkinPackListScreen";
    static constexpr const char* ITEM_PAGE = "GameRoot/UI/ShopScreen/PowerUpShopScreen";
    // Below a page.
    static constexpr const char* BACK_BUTTON = "BackButton";
    static constexpr const char* COIN_BAR = "CoinBar";
    static constexpr const char* COIN_LABEL = "CoinBar/Coins";
    static constexpr const char* PAGE_BAR = "PageBar";
    static constexpr const char* SKIN_TAB = "PageBar/SkinTab";
    static constexpr const char* EDIT_TAB = "PageBar/EditTab";
    static constexpr const char* PACK_TAB = "PageBar/PackTab";
    static constexpr const char* ITEM_TAB = "PageBar/ItemTab";
    // Canvas units from the top of a page taken by the header and the tab bar; page content goes below.
    static constexpr float HEADER_HEIGHT = 400.0f;

    struct CoinBarParts {
        UI::CoinBar* bar = nullptr;
        engine::Button* button = nullptr;
    };

    struct PreviewTexts {
        OrvexGameUtils::UniversalText* nameLabel = nullptr;
        engine::GameObject* descBox = nullptr;
        OrvexGameUtils::UniversalText* descLabel = nullptr;
    };

    // The container and its pages, each page inactive; the pages' own layouts build them.
    static ShopScreen* Build(engine::GameObject* canvas);

    // The tab bar of a page, below its header: four tabs the page wires to its own handlers (the bar's
    // SetMode and HighlightPage decide which show and which is lit).
    static UI::ShopPageBar* BuildPageBar(engine::GameObject* page);
    // The coin counter in a dark pill with a "+", at `position` from the point `anchor` of its parent (the
    // top right corner unless told); the caller wires the button (pages: OnCoinBarPressed).
    static CoinBarParts BuildCoinBar(engine::GameObject* parent, engine::Vector2 anchor = {1.0f, 1.0f},
                                     engine::Vector2 position = {-230.0f, -110.0f});
    // The same counter where it only counts: no "+", and pressing it does nothing.
    static UI::CoinBar* BuildCoinCounter(engine::GameObject* parent, engine::Vector2 anchor,
                                         engine::Vector2 position);
    // A gold coin with its symbol, `diameter` across, centred at `position`.
    static engine::GameObject* CoinPicture(const std::string& name, engine::GameObject* parent,
                                           engine::Vector2 position, float diameter);
    // Anchored at the top of its parent with the pivot there: `top` is the distance of the element's upper edge.
    static engine::GameObject* TopAnchored(const std::string& name, engine::GameObject* parent, float top,
                                           engine::Vector2 size);
    // The page's slide in and out, on unscaled time: the shop also opens over a paused match.
    static OrvexGameUtils::PanelTweener* AddPageSlide(engine::GameObject* page);
    // The card under the tab bar that shows the chosen item, `top` below the page's upper edge; its
    // contents go on it.
    static engine::GameObject* BuildPreviewCard(engine::GameObject* page, float top, engine::Vector2 size,
                                                const engine::Color& back);
    // The chosen item's name `nameY` from the card's centre, and its description in a pale strip
    // `descHeight` tall along the card's lower edge.
    static PreviewTexts BuildPreviewTexts(engine::GameObject* card, engine::Vector2 size, float nameY,
                                          float descHeight);
    // A round back button at the page's top left; the caller wires it.
    static engine::Button* BuildBackButton(engine::GameObject* page);
};

}  // namespace Stackfall
