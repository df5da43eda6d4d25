/*
 * Builds the shop's container with its three pages and supplies the pieces the pages share, such
 * as the tab bar, coin bar, back button and preview card. Build hangs the container below the
 * canvas and lets each page layout build itself under it; the page layouts call the other builders
 * here and wire the returned buttons to their own handlers. Nothing is kept between calls, as
 * results are returned or stored in component fields. Later children draw over earlier ones, so
 * backdrops are made first.
 */
#include "content/scenes/ShopScreenLayout.h"

#include "content/scenes/ApplicationScene.h"
#include "content/scenes/MatchScreenParts.h"
#include "content/scenes/PowerUpShopScreenLayout.h"
#include "content/scenes/SkinListScreenLayout.h"
#include "content/scenes/SkinPackListScreenLayout.h"
#include "content/templates/UiKit.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/tweening/PanelTweener.h"
#include "framework/tweening/UniversalText.h"
#include "game/shop/CoinBar.h"
#include "game/shop/PowerUpShopScreen.h"
#include "game/shop/ShopPageBar.h"
#include "game/shop/ShopPageBarBox.h"
#include "game/shop/ShopScreen.h"
#include "game/shop/SkinListScreen.h"
#include "game/shop/SkinPackListScreen.h"

namespace Stackfall {
namespace {

using engine::GameObject;
using Palette = UiKit::Palette;

constexpr float TAB_WIDTH = 300.0f;
constexpr float TAB_HEIGHT = 120.0f;
// Leaves 20 units between neighbouring 300-wide tabs.
constexpr float TAB_PITCH = 320.0f;
// The bar's upper edge, 300 below the page's top. With a height of 140 the bar ends at 440, so the
// skin and pack pages start their preview cards at 470 rather than at HEADER_HEIGHT.
constexpr float PAGE_BAR_Y = -300.0f;
constexpr float SLIDE_SECONDS = 0.35f;
// The lit tab reads white on its blue face, the others a pale blue on a dimmed face.
constexpr engine::Color TAB_LABEL_LIT = {1.0f, 1.0f, 1.0f, 1.0f};
constexpr engine::Color TAB_LABEL_DIM = {0.84f, 0.88f, 1.0f, 0.9f};

// Puts a UniversalText on the label's own object and points it at the label, because the shop's
// components hold their texts in that type. `text` is dereferenced at once and must not be null.
OrvexGameUtils::UniversalText* Universal(engine::Text* text) {
    auto* universal = text->gameObject()->AddComponent<OrvexGameUtils::UniversalText>();
    universal->plainText = text;
    return universal;
}

// Every tab is created at the bar's centre; the spacing is left to the bar, which receives it as
// tabPitch.
UI::ShopPageBarBox* BuildTab(GameObject* bar, const char* name, const char* caption) {
    GameObject* go = UiKit::Element(name, bar, {0.0f, 0.0f}, {TAB_WIDTH, TAB_HEIGHT});
    auto* box = go->AddComponent<UI::ShopPageBarBox>();
    auto* button = go->AddComponent<engine::Button>();
    button->targetGraphic = UiKit::Card(go, Palette::BLUE, Palette::BLUE_LIP, TAB_HEIGHT * 0.5f, 10.0f);
    // Dimmed rather than greyed when it cannot be pressed: the lit tab is the one that cannot.
    button->disabledColor = {1.0f, 1.0f, 1.0f, 1.0f};
    button->normalColor = {0.58f, 0.64f, 0.92f, 1.0f};
    box->button = button;
    // The label starts in the dim colour, the unlit state, and the box carries both colours for
    // switching.
    box->text = Universal(UiKit::Label("Label", go, caption, 54, TAB_LABEL_DIM, {0.0f, 6.0f},
                                       {TAB_WIDTH, TAB_HEIGHT}));
    box->activeColor = TAB_LABEL_LIT;
    box->inactiveColor = TAB_LABEL_DIM;
    return box;
}

}  // namespace

ShopScreen* ShopScreenLayout::Build(GameObject* canvas) {
    // The container must be below the canvas before the pages are built: the skin page searches
    // upward from it for the canvas when it places its preview stage.
    GameObject* go = MatchScreenParts::Screen("ShopScreen", canvas);
    // Over a paused match the level would show through the pages: the shop brings the menus' sky along.
    ApplicationScene::BuildBackground(go);
    auto* shop = go->AddComponent<ShopScreen>();
    shop->skinListScreen = SkinListScreenLayout::Build(go);
    shop->skinPackListScreen = SkinPackListScreenLayout::Build(go);
    shop->itemShopScreen = PowerUpShopScreenLayout::Build(go);
    return shop;
}

UI::ShopPageBar* ShopScreenLayout::BuildPageBar(GameObject* page) {
    GameObject* go = UiKit::Anchored(PAGE_BAR, page, {0.5f, 1.0f}, {0.0f, PAGE_BAR_Y},
                                     {4.0f * TAB_PITCH, TAB_HEIGHT + 20.0f});
    // Behind the three tabs a page shows (skins and packs, with the colours or the power-ups).
    constexpr engine::Vector2 RAIL = {3.0f * TAB_PITCH + 24.0f, TAB_HEIGHT + 30.0f};
    // The rail is 984 by 150 and sits 4 below the bar's middle, so its lower edge lies 449 below
    // the page's top, just short of the previews. It precedes the tabs so that they draw over it.
    GameObject* rail = UiKit::Element("Rail", go, {0.0f, -4.0f}, RAIL);
    UiKit::Paint(rail, {0.10f, 0.08f, 0.30f, 0.45f}, RAIL.y * 0.5f)->raycastTarget = false;
    auto* bar = go->AddComponent<UI::ShopPageBar>();
    bar->tabPitch = TAB_PITCH;
    bar->skinListBox = BuildTab(go, "SkinTab", "SKIN");
    bar->editBox = BuildTab(go, "EditTab", "EDIT");
    bar->skinPackBox = BuildTab(go, "PackTab", "PACK");
    bar->itemsBox = BuildTab(go, "ItemTab", "ITEM");
    // Comes after the pitch and all four boxes are set, since the mode decides which boxes show.
    bar->SetMode(UI::ShopPageBar::PageBarMode::Shop);
    return bar;
}

ShopScreenLayout::CoinBarParts ShopScreenLayout::BuildCoinBar(GameObject* parent, engine::Vector2 anchor,
                                                              engine::Vector2 position) {
    constexpr engine::Vector2 SIZE = {380.0f, 120.0f};
    GameObject* go = UiKit::Anchored(COIN_BAR, parent, anchor, position, SIZE);
    // With the pivot in the middle, `position` places the bar's centre. By default that is 230
    // left of the corner; half the width is 190, which leaves 40 units to the page's edge.
    UiKit::RectOf(go)->SetPivot({0.5f, 0.5f});
    CoinBarParts parts;
    parts.button = go->AddComponent<engine::Button>();
    parts.button->targetGraphic = UiKit::Card(go, {0.10f, 0.08f, 0.30f, 0.6f}, {0.05f, 0.04f, 0.18f, 0.6f},
                                              SIZE.y * 0.5f, 6.0f);
    CoinPicture("CoinIcon", go, {-SIZE.x * 0.5f + 58.0f, 0.0f}, 100.0f);
    // The plus says the bar is a button: it leads to free coins.
    GameObject* plus = UiKit::Element("Plus", go, {SIZE.x * 0.5f - 36.0f, 0.0f}, {56.0f, 56.0f});
    UiKit::Circle(plus, Palette::GREEN)->raycastTarget = false;
    UiKit::Label("Caption", plus, "+", 52, Palette::WHITE, {0.0f, 3.0f}, {56.0f, 56.0f});
    // Right-aligned in a box from -97 to 113, so a longer number grows to the left and stays clear
    // of the plus, which begins at 126.
    engine::Text* label = UiKit::Label("Coins", go, "0", 58, Palette::WHITE, {8.0f, 0.0f}, {210.0f, 100.0f},
                                       engine::TextAnchor::MiddleRight);
    parts.bar = go->AddComponent<UI::CoinBar>();
    parts.bar->coinLabel = Universal(label);
    return parts;
}

// Builds the ordinary coin bar, then switches off what makes it a button, so both variants share
// size, names and label path.
UI::CoinBar* ShopScreenLayout::BuildCoinCounter(GameObject* parent, engine::Vector2 anchor,
                                               engine::Vector2 position) {
    CoinBarParts parts = BuildCoinBar(parent, anchor, position);
    parts.button->SetInteractable(false);
    // Otherwise the button would take its disabled tint and the counter would look greyed out.
    parts.button->disabledColor = parts.button->normalColor;
    // The name has to match the one given in BuildCoinBar.
    if (engine::Transform* plus = parts.bar->transform()->Find("Plus")) plus->gameObject()->SetActive(false);
    return parts.bar;
}

GameObject* ShopScreenLayout::CoinPicture(const std::string& name, GameObject* parent, engine::Vector2 position,
                                          float diameter) {
    GameObject* coin = UiKit::Element(name, parent, position, {diameter, diameter});
    UiKit::Circle(coin, Palette::GOLD)->raycastTarget = false;
    const float symbol = diameter * 0.68f;
    UiKit::Icon(UiKit::Element("Symbol", coin, {0.0f, 0.0f}, {symbol, symbol}), "coin", Palette::GOLD_LIP);
    return coin;
}

engine::Button* ShopScreenLayout::BuildBackButton(GameObject* page) {
    engine::Button* back = UiKit::RoundButton(BACK_BUTTON, page, "back", "", {0.0f, 0.0f}, 130.0f, Palette::PINK,
                                              Palette::PINK_LIP);
    GameObject* go = back->gameObject();
    engine::RectTransform* rect = UiKit::RectOf(go);
    // The offset set below counts from these anchors, the page's top left corner, and replaces the
    // position passed to RoundButton.
    rect->SetAnchorMin({0.0f, 1.0f});
    rect->SetAnchorMax({0.0f, 1.0f});
    rect->SetAnchoredPosition({100.0f, -110.0f});
    return back;
}

GameObject* ShopScreenLayout::TopAnchored(const std::string& name, GameObject* parent, float top,
                                          engine::Vector2 size) {
    // The y axis points up, so a `top` of 470 becomes -470.
    return UiKit::Anchored(name, parent, {0.5f, 1.0f}, {0.0f, -top}, size);
}

OrvexGameUtils::PanelTweener* ShopScreenLayout::AddPageSlide(GameObject* page) {
    auto* slide = page->AddComponent<OrvexGameUtils::PanelTweener>();
    slide->fixedUpdate = false;
    slide->useUnscaledDeltaTime = true;
    slide->duration = SLIDE_SECONDS;
    slide->mode = OrvexGameUtils::Tweening::TweeningMode::SlowStop;
    return slide;
}

GameObject* ShopScreenLayout::BuildPreviewCard(GameObject* page, float top, engine::Vector2 size,
                                               const engine::Color& back) {
    GameObject* card = TopAnchored("Preview", page, top, size);
    // Painted on a child that fills the card, so the card itself stays a bare container and
    // whatever is added later draws over the background.
    UiKit::Card(UiKit::Fill("Background", card), back, Palette::CARD_SHADE, 56.0f)->raycastTarget = false;
    return card;
}

ShopScreenLayout::PreviewTexts ShopScreenLayout::BuildPreviewTexts(GameObject* card, engine::Vector2 size,
                                                                   float nameY, float descHeight) {
    PreviewTexts texts;
    texts.nameLabel = Universal(UiKit::Label("Name", card, "", 66, Palette::INK, {0.0f, nameY}, {size.x - 80.0f, 90.0f}));
    // The strip's centre is 52 above the card's lower edge: a strip 64 high spans 20 to 84 above
    // it, and one taller than 104 would stick out below the card. `size` must therefore be the
    // size the card was built with.
    texts.descBox = UiKit::Element("DescBox", card, {0.0f, -size.y * 0.5f + 52.0f}, {size.x - 120.0f, descHeight});
    UiKit::Paint(texts.descBox, {1.0f, 1.0f, 1.0f, 0.7f}, descHeight * 0.5f)->raycastTarget = false;
    texts.descLabel = Universal(UiKit::Label("Desc", texts.descBox, "", 38, Palette::INK_SOFT, {0.0f, 2.0f},
                                             {size.x - 160.0f, descHeight}, engine::TextAnchor::MiddleCenter, false));
    return texts;
}

}  // namespace Stackfall
