/*
 * Builds the skin pack page, which has two views: the list of packs, and the contents of one pack
 * with a button to buy it. Both views fill the same rectangle below a shared preview card, and the
 * bar above them is exchanged as well, the tab bar for a content bar with its own way back. Build
 * creates the inactive page and its screen component first, because every helper stores its
 * objects in the screen's fields. The content section and content bar start hidden, so the page
 * begins with the list.
 */
#include "content/scenes/SkinPackListScreenLayout.h"

#include <string>

#include "content/scenes/ButtonWiring.h"
#include "content/scenes/ShopCardLayout.h"
#include "content/scenes/ShopScreenLayout.h"
#include "content/templates/MenuSounds.h"
#include "content/templates/UiKit.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "framework/tweening/PanelTweener.h"
#include "framework/tweening/UniversalText.h"
#include "game/shop/ShopCardGrid.h"
#include "game/shop/ShopPageBar.h"
#include "game/shop/ShopPageBarBox.h"
#include "game/shop/SkinPackContentItem.h"
#include "game/shop/SkinPackItem.h"
#include "game/shop/SkinPackListScreen.h"

namespace Stackfall {
namespace {

using engine::GameObject;
using engine::Vector2;
using Palette = UiKit::Palette;

// The preview card under the tab bar, then the section below it, on the 1080 x 1920 canvas.
// The tab bar's rail reaches a little below the header.
constexpr float PREVIEW_TOP = ShopScreenLayout::HEADER_HEIGHT + 70.0f;
constexpr Vector2 PREVIEW_SIZE = {1000.0f, 440.0f};
constexpr float PICTURE = 220.0f;
// The preview ends at 910, so the section starts at 930 and is 970 high, leaving 20 units at the
// canvas's lower edge.
constexpr float SECTION_TOP = PREVIEW_TOP + PREVIEW_SIZE.y + 20.0f;
constexpr Vector2 SECTION_SIZE = {1040.0f, 1920.0f - SECTION_TOP - 20.0f};
// Used both as the grid's cell size and as the size of the tile template, so that a tile fills its
// cell exactly.
constexpr Vector2 TILE_SIZE = {300.0f, 340.0f};
constexpr Vector2 PURCHASE_SIZE = {560.0f, 150.0f};
// Has to equal the tab bar's own offset in ShopScreenLayout.cpp, where it is private to that file;
// otherwise the header would jump when the two bars are exchanged.
constexpr float CONTENT_BAR_Y = -300.0f;
constexpr Vector2 CONTENT_BACK_SIZE = {460.0f, 120.0f};
constexpr engine::Color PREVIEW_BACK = {0.88f, 0.92f, 1.0f, 1.0f};

OrvexGameUtils::UniversalText* Universal(engine::Text* text) {
    auto* universal = text->gameObject()->AddComponent<OrvexGameUtils::UniversalText>();
    universal->plainText = text;
    return universal;
}

// A scroll view at the top of the section, `height` tall, over a grid of cells that grows with its cards.
GameObject* ScrollGrid(GameObject* section, float height, Vector2 cell, engine::ScrollRect*& outScroll) {
    // Both sections use this helper. The view starts at the section's upper edge, and whatever
    // `height` leaves free stays open below it, which is where the content section puts its
    // purchase button.
    GameObject* view = ShopScreenLayout::TopAnchored("ScrollView", section, 0.0f, {SECTION_SIZE.x, height});
    outScroll = view->AddComponent<engine::ScrollRect>();
    // The height of zero is only a start. Anchored by its top edge, the content grows downward and
    // the first row stays in place.
    GameObject* content = UiKit::Anchored("Content", view, {0.5f, 1.0f}, {0.0f, 0.0f}, {SECTION_SIZE.x, 0.0f});
    auto* grid = content->AddComponent<UI::ShopCardGrid>();
    grid->cellWidth = cell.x;
    grid->cellHeight = cell.y;
    outScroll->content = UiKit::RectOf(content);
    return content;
}

// The PACK tab gets no handler, since it stands for this page itself; the other three lead away
// from it.
void WireHeader(GameObject* page, SkinPackListScreen* screen) {
    ButtonWiring::OnClick(ShopScreenLayout::BuildBackButton(page), screen, &SkinPackListScreen::OnBackButtonPressed);
    ButtonWiring::OnClick(ShopScreenLayout::BuildCoinBar(page).button, screen, &SkinPackListScreen::OnCoinBarPressed);
    UI::ShopPageBar* bar = ShopScreenLayout::BuildPageBar(page);
    screen->pageBar = bar;
    ButtonWiring::OnClick(bar->skinListBox->button.Get(), screen, &SkinPackListScreen::OnSkinPagePressed);
    ButtonWiring::OnClick(bar->editBox->button.Get(), screen, &SkinPackListScreen::OnSkinEditPagePressed);
    ButtonWiring::OnClick(bar->itemsBox->button.Get(), screen, &SkinPackListScreen::OnItemShopPressed);
}

// In the tab bar's place while a pack's contents show: a labelled way back and what the grid shows.
void BuildContentBar(GameObject* page, SkinPackListScreen* screen) {
    // At 140 units it is as high as the tab bar it replaces.
    GameObject* bar = UiKit::Anchored("ContentBar", page, {0.5f, 1.0f}, {0.0f, CONTENT_BAR_Y}, {1000.0f, 140.0f});
    // Shares its name with the page's own back button but sits below ContentBar, so the two paths
    // differ. It spans -480 to -20, and the title fills 10 to 490 beside it.
    GameObject* backObject = UiKit::Element("BackButton", bar, {-250.0f, 0.0f}, CONTENT_BACK_SIZE);
    auto* back = backObject->AddComponent<engine::Button>();
    back->targetGraphic = UiKit::Card(backObject, Palette::BLUE, Palette::BLUE_LIP, CONTENT_BACK_SIZE.y * 0.5f, 10.0f);
    UiKit::Icon(UiKit::Element("Symbol", backObject, {-CONTENT_BACK_SIZE.x * 0.5f + 62.0f, 5.0f}, {70.0f, 70.0f}),
                "back", Palette::WHITE);
    // Reads its caption from the screen, so the screen component has to exist before this bar is
    // built.
    screen->contentBackButtonLabel = Universal(UiKit::Label("Label", backObject, screen->defaultContentBackText, 54,
                                                            Palette::WHITE, {40.0f, 6.0f}, {340.0f, 110.0f}));
    ButtonWiring::OnClick(back, screen, &SkinPackListScreen::OnContentSectionBackPressed);
    UiKit::Headline("Title", bar, "IN THIS PACK", 60, {250.0f, 0.0f}, {480.0f, 120.0f});
    bar->SetActive(false);
    screen->contentPageBar = bar;
}

void BuildPreview(GameObject* page, SkinPackListScreen* screen) {
    GameObject* area = ShopScreenLayout::BuildPreviewCard(page, PREVIEW_TOP, PREVIEW_SIZE, PREVIEW_BACK);
    // Spans -40 to 180 around the card's centre, which leaves 10 units above the name's box.
    GameObject* picture = UiKit::Element("Picture", area, {0.0f, 70.0f}, {PICTURE, PICTURE});
    auto* image = picture->AddComponent<engine::Image>();
    image->raycastTarget = false;
    screen->skinPreview = image;
    // With no pack chosen yet, a grey box stands in the pack's place.
    auto empty = engine::Sprite::RoundedBox("EmptyPack", {PICTURE, PICTURE}, 40.0f);
    // The tint belongs to this sprite and not to the image, so a pack's own picture is not greyed
    // by it.
    empty->tint = Palette::LOCKED;
    screen->emptyPackSprite = empty;
    // Puts the name's centre at -95, 125 above the card's lower edge. The strip, 70 high, then
    // reaches from 17 to 87 above that edge.
    const auto texts = ShopScreenLayout::BuildPreviewTexts(area, PREVIEW_SIZE, -PREVIEW_SIZE.y * 0.5f + 125.0f, 70.0f);
    screen->skinNameLabel = texts.nameLabel;
    screen->descBox = texts.descBox;
    screen->descLabel = texts.descLabel;
}

SkinPackItem* BuildCardTemplate(GameObject* content) {
    const ShopCardLayout::Parts parts =
        ShopCardLayout::Build({.name = "SkinPackItemTemplate", .parent = content, .withPackButton = false, .withName = true});
    // The template waits hidden; the page copies it for each pack.
    parts.root->SetActive(false);
    // A pack's name runs the card's width, so its badge sits on the icon's shoulder, not over the name.
    UiKit::RectOf(parts.discountBox)->SetAnchoredPosition({ShopCardLayout::WIDTH * 0.5f - 60.0f, 70.0f});
    auto* item = parts.root->AddComponent<SkinPackItem>();
    ShopCardLayout::GiveCommonParts(item, parts);
    item->nameLabel = parts.nameLabel;
    return item;
}

void BuildListSection(GameObject* page, SkinPackListScreen* screen) {
    GameObject* section = ShopScreenLayout::TopAnchored("ListSection", page, SECTION_TOP, SECTION_SIZE);
    screen->skinPackListSection = section;
    engine::ScrollRect* scroll = nullptr;
    // The list takes the whole 970 units of the section, as nothing stands below it.
    GameObject* content = ScrollGrid(section, SECTION_SIZE.y, {ShopCardLayout::WIDTH, ShopCardLayout::HEIGHT}, scroll);
    screen->scrollRect = scroll;
    screen->listRoot = content->transform();
    screen->itemTemplate = BuildCardTemplate(content);
}

// A skin of the pack: its icon on a card, its name below; it only shows, it buys nothing.
SkinPackContentItem* BuildTileTemplate(GameObject* content) {
    // Its position hardly matters, because the template itself stays hidden and the grid's cells
    // are sized to match the tile.
    GameObject* tile = UiKit::Element(SkinPackListScreenLayout::TILE, content, {0.0f, 0.0f}, TILE_SIZE);
    UiKit::Card(UiKit::Fill("Face", tile), Palette::CARD, Palette::CARD_SHADE, 48.0f)->raycastTarget = false;
    GameObject* icon = UiKit::Element("Icon", tile, {0.0f, 30.0f}, {210.0f, 210.0f});
    auto* image = icon->AddComponent<engine::Image>();
    image->raycastTarget = false;
    // Runs once for the left eye and once for the right, 36 units to either side of the icon's
    // middle. The eyes are children of the icon, so they draw over it and move with it.
    for (float side : {-1.0f, 1.0f}) {
        GameObject* eye = UiKit::Element("Eye", icon, {side * 36.0f, 12.0f}, {42.0f, 42.0f});
        UiKit::Circle(eye, Palette::WHITE)->raycastTarget = false;
        UiKit::Circle(UiKit::Element("Pupil", eye, {0.0f, -4.0f}, {21.0f, 21.0f}), Palette::INK)->raycastTarget = false;
    }
    auto* item = tile->AddComponent<SkinPackContentItem>();
    item->bigSkinImage = image;
    // The name's box reaches from -150 to -90 and the icon ends at -75, so the two do not touch.
    item->nameLabel = Universal(UiKit::Label("Name", tile, "", 38, Palette::INK, {0.0f, -TILE_SIZE.y * 0.5f + 50.0f},
                                             {TILE_SIZE.x - 30.0f, 60.0f}));
    // Hidden like the card template, since it serves as the pattern for the tiles and is not one
    // of them.
    tile->SetActive(false);
    return item;
}

void BuildContentSection(GameObject* page, SkinPackListScreen* screen) {
    GameObject* section = ShopScreenLayout::TopAnchored("ContentSection", page, SECTION_TOP, SECTION_SIZE);
    screen->skinPackContentSection = section;
    engine::ScrollRect* scroll = nullptr;
    // The tiles above, the button that buys the pack below them.
    GameObject* content = ScrollGrid(section, SECTION_SIZE.y - PURCHASE_SIZE.y - 70.0f, TILE_SIZE, scroll);
    screen->contentListScrollRect = scroll;
    screen->skinPackContentRoot = content->transform();
    screen->contentItemTemplate = BuildTileTemplate(content);

    engine::Button* buy = UiKit::PillButton("PurchaseButton", section, "", {0.0f, -SECTION_SIZE.y * 0.5f + 110.0f},
                                            PURCHASE_SIZE, Palette::GREEN, Palette::GREEN_LIP, 64);
    GameObject* buyObject = buy->gameObject();
    UiKit::Icon(UiKit::Element("Coin", buyObject, {-PURCHASE_SIZE.x * 0.5f + 80.0f, 6.0f}, {90.0f, 90.0f}), "coin",
                Palette::GOLD);
    // Shifted 40 to the right and 180 narrower than the button, so the text begins just past the
    // coin, which ends at -155.
    screen->contentPriceLabel = Universal(UiKit::Label("Price", buyObject, "", 68, Palette::WHITE, {40.0f, 8.0f},
                                                       {PURCHASE_SIZE.x - 180.0f, PURCHASE_SIZE.y}));
    ButtonWiring::OnClick(buy, screen, &SkinPackListScreen::OnContentPurchasePressed);
    // The screen receives the whole object and not the Button, so the coin and price are shown or
    // hidden along with it.
    screen->contentPurchaseButton = buyObject;
    section->SetActive(false);
}

}  // namespace

SkinPackListScreen* SkinPackListScreenLayout::Build(GameObject* parent) {
    GameObject* page = UiKit::Fill(PAGE, parent);
    // Switched off before the component is added, so the page is complete before it is first
    // shown.
    page->SetActive(false);
    auto* screen = page->AddComponent<SkinPackListScreen>();
    screen->panelTweener = ShopScreenLayout::AddPageSlide(page);
    screen->selectionSound = MenuSounds::Confirm();

    BuildPreview(page, screen);
    BuildListSection(page, screen);
    BuildContentSection(page, screen);
    WireHeader(page, screen);
    // Built after the tab bar whose place it takes, and so drawn over it wherever the two overlap.
    BuildContentBar(page, screen);
    return screen;
}

}  // namespace Stackfall
