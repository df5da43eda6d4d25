/*
 * Builds the shop's power-up page from a list of row definitions and hands the finished, still
 * inactive page to the caller. Build checks the prices, makes the page and its screen component,
 * then adds the preview card, the scrolling list, the rows and the header. Each helper writes the
 * widgets it makes into fields of the screen or of the row's PowerUpItem, which is how the game
 * code reaches them later. The preview must exist before the rows, because every row also puts a
 * hidden large icon into it.
 */
#include "content/scenes/PowerUpShopScreenLayout.h"

#include <stdexcept>

#include "content/scenes/ButtonWiring.h"
#include "content/scenes/ShopScreenLayout.h"
#include "content/templates/MenuSounds.h"
#include "content/templates/UiKit.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "framework/tweening/PanelTweener.h"
#include "framework/tweening/UniversalText.h"
#include "game/app/VerticalStackLayout.h"
#include "game/shop/PowerUpItem.h"
#include "game/shop/PowerUpShopScreen.h"
#include "game/shop/ShopPageBar.h"
#include "game/shop/ShopPageBarBox.h"

namespace Stackfall {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using Palette = UiKit::Palette;
using RowDef = PowerUpShopScreenLayout::RowDef;

// The tab bar's rail reaches a little below the header.
constexpr float PREVIEW_TOP = ShopScreenLayout::HEADER_HEIGHT + 70.0f;
constexpr Vector2 PREVIEW_SIZE = {1000.0f, 440.0f};
constexpr float PICTURE = 220.0f;
// The list starts 20 below the preview card and ends 20 above the bottom of a 1920 high page.
// Since it is derived from PREVIEW_TOP, a taller header or preview shortens the list instead of
// pushing it off the page.
constexpr float SECTION_TOP = PREVIEW_TOP + PREVIEW_SIZE.y + 20.0f;
constexpr Vector2 SECTION_SIZE = {1040.0f, 1920.0f - SECTION_TOP - 20.0f};
constexpr Vector2 ROW_SIZE = {1000.0f, 210.0f};
constexpr float ROW_ICON = 150.0f;
constexpr Vector2 BUY_SIZE = {250.0f, 110.0f};
constexpr engine::Color PREVIEW_BACK = {0.88f, 0.92f, 1.0f, 1.0f};

// Puts the tweening text component on the label's own object and points it at that label. Every
// call adds another component, so call it once per text; the text must not be null.
OrvexGameUtils::UniversalText* Universal(engine::Text* text) {
    auto* universal = text->gameObject()->AddComponent<OrvexGameUtils::UniversalText>();
    universal->plainText = text;
    return universal;
}

// Position and size are fractions of the icon's width, so one set of numbers serves the row and
// the preview. A row glyph is 150 * 0.62 = 93 wide, which makes a 0.23 wide magnet leg about 21
// units; in the preview the glyph is 136.4 wide and the leg about 31.
void Part(GameObject* icon, const char* name, Vector2 at, Vector2 size, const Color& color, float radius) {
    const float s = UiKit::RectOf(icon)->sizeDelta().x;
    UiKit::Paint(UiKit::Element(name, icon, at * s, size * s), color, radius * s)->raycastTarget = false;
}

// A horseshoe magnet, open side down: a ring with its lower half cut away by the disc's colour, two legs
// with light tips.
void MagnetGlyph(GameObject* icon, const Color& disc) {
    const float s = UiKit::RectOf(icon)->sizeDelta().x;
    UiKit::Circle(UiKit::Element("Arch", icon, Vector2{0.0f, 0.12f} * s, Vector2{0.8f, 0.8f} * s), Palette::WHITE)
        ->raycastTarget = false;
    // The hollow and the cut are painted over the arch, not punched through it, so `disc` has to
    // be the exact colour behind the glyph and both have to come after the arch. The legs then
    // cover what is left of the ring's lower half: they reach from 0.165 to 0.395 on each side,
    // close to the ring's own radii of 0.17 and 0.4.
    UiKit::Circle(UiKit::Element("Hollow", icon, Vector2{0.0f, 0.12f} * s, Vector2{0.34f, 0.34f} * s), disc)
        ->raycastTarget = false;
    Part(icon, "Cut", {0.0f, -0.14f}, {0.34f, 0.52f}, disc, 0.0f);
    Part(icon, "LeftLeg", {-0.28f, -0.14f}, {0.23f, 0.52f}, Palette::WHITE, 0.0f);
    Part(icon, "RightLeg", {0.28f, -0.14f}, {0.23f, 0.52f}, Palette::WHITE, 0.0f);
    Part(icon, "LeftTip", {-0.28f, -0.34f}, {0.23f, 0.14f}, Palette::INK, 0.0f);
    Part(icon, "RightTip", {0.28f, -0.34f}, {0.23f, 0.14f}, Palette::INK, 0.0f);
}

// Two arrow heads one behind the other: faster than "play".
void SpeedGlyph(GameObject* icon) {
    const float s = UiKit::RectOf(icon)->sizeDelta().x;
    // Each arrow is 0.62 wide and sits 0.18 off centre, so the pair overlaps in the middle and
    // spans 0.98 of the glyph's width.
    for (float x : {-0.18f, 0.18f}) {
        UiKit::Icon(UiKit::Element("Arrow", icon, Vector2{x, 0.0f} * s, Vector2{0.62f, 0.62f} * s), "play",
                    Palette::WHITE);
    }
}

// The power-up's symbol on a disc of its colour, over a darker lip.
GameObject* PowerUpIcon(const std::string& name, GameObject* parent, Vector2 position, float diameter,
                        const RowDef& row) {
    GameObject* icon = UiKit::Element(name, parent, position, {diameter, diameter});
    // Made before the disc and set 8 lower, so only a thin crescent of it shows under the disc.
    UiKit::Circle(UiKit::Element("Lip", icon, {0.0f, -8.0f}, {diameter, diameter}), {0.0f, 0.0f, 0.0f, 0.2f})
        ->raycastTarget = false;
    UiKit::Circle(UiKit::Fill("Disc", icon), row.color)->raycastTarget = false;
    GameObject* glyph = UiKit::Element("Glyph", icon, {0.0f, 0.0f}, {diameter * 0.62f, diameter * 0.62f});
    // "magnet" and "speed" are composed here from several parts; any other id goes to UiKit::Icon
    // unchanged. The magnet also needs the row's colour, to paint its gap like the disc.
    if (row.iconId == "magnet") {
        MagnetGlyph(glyph, row.color);
    } else if (row.iconId == "speed") {
        SpeedGlyph(glyph);
    } else {
        UiKit::Icon(glyph, row.iconId, Palette::WHITE);
    }
    return icon;
}

// Zero and negative prices throw, and the message names the row, the field and the value. RowDef's
// price defaults to 0, so a definition that forgets its price is refused too.
void CheckRow(const RowDef& row) {
    if (row.unitPrice > 0) return;
    throw std::invalid_argument("PowerUpShopScreenLayout: " + PowerUpShopScreenLayout::RowName(row.type) +
                                ": unitPrice: must be above 0, is " + std::to_string(row.unitPrice));
}

// Makes one row under `content` and fills the PowerUpItem on it. The position passed for the row
// is only a start, as the stack layout on `content` places the rows. Along the 1000 wide row the
// parts sit side by side: icon -460 to -310, texts -280 to 80, badge 80 to 190, buy button 220 to
// 470. Widening one means moving its neighbours.
PowerUpItem* BuildRow(GameObject* content, const RowDef& def, GameObject* previewArea) {
    GameObject* go = UiKit::Element(PowerUpShopScreenLayout::RowName(def.type), content, {0.0f, 0.0f}, ROW_SIZE);
    auto* item = go->AddComponent<PowerUpItem>();
    item->powerUpType = def.type;
    item->displayName = def.displayName;
    item->description = def.description;
    item->unitPrice = def.unitPrice;
    auto disc = engine::Sprite::Circle(def.displayName, PICTURE);
    disc->tint = def.color;
    item->previewSprite = disc;

    // The gold rim of the selected row shows around its card.
    GameObject* rim = UiKit::Fill(PowerUpShopScreenLayout::ROW_SELECTION, go, -10.0f);
    // The rim reaches 10 past the row on each side, and its corner radius is the card's 48 plus
    // those 10, which keeps the gold band even around the corners. It comes before the face so the
    // card covers its middle.
    UiKit::Paint(rim, Palette::GOLD, 58.0f)->raycastTarget = false;
    rim->SetActive(false);
    item->selectionOverlay = rim;
    GameObject* face = UiKit::Fill(PowerUpShopScreenLayout::ROW_FACE, go);
    auto* bg = face->AddComponent<engine::Button>();
    bg->targetGraphic = UiKit::Card(face, Palette::CARD, Palette::CARD_SHADE, 48.0f);
    item->bgButton = bg;

    PowerUpIcon("Icon", go, {-ROW_SIZE.x * 0.5f + 115.0f, 4.0f}, ROW_ICON, def);
    UiKit::Label("Name", go, def.displayName, 54, Palette::INK, {-100.0f, 40.0f}, {360.0f, 70.0f},
                 engine::TextAnchor::MiddleLeft);
    UiKit::Label("Desc", go, def.description, 32, Palette::INK_SOFT, {-100.0f, -30.0f}, {360.0f, 80.0f},
                 engine::TextAnchor::MiddleLeft, false);

    GameObject* held = UiKit::Element("QuantityBadge", go, {135.0f, 0.0f}, {110.0f, 80.0f});
    UiKit::Paint(held, Palette::INK, 40.0f)->raycastTarget = false;
    // A sibling of the badge rather than its child, because the label's path is directly below the
    // row. It follows the badge so the number is drawn on top of it.
    item->quantityLabel = Universal(UiKit::Label(PowerUpShopScreenLayout::ROW_QUANTITY, go, "x0", 44, Palette::WHITE,
                                                 {135.0f, 2.0f}, {110.0f, 80.0f}));

    GameObject* buy = UiKit::Element(PowerUpShopScreenLayout::ROW_COIN_BUTTON, go,
                                     {ROW_SIZE.x * 0.5f - BUY_SIZE.x * 0.5f - 30.0f, 0.0f}, BUY_SIZE);
    auto* buyButton = buy->AddComponent<engine::Button>();
    buyButton->targetGraphic = UiKit::Card(buy, Palette::GREEN, Palette::GREEN_LIP, BUY_SIZE.y * 0.5f, 10.0f);
    UiKit::Icon(UiKit::Element("Symbol", buy, {-BUY_SIZE.x * 0.5f + 48.0f, 4.0f}, {66.0f, 66.0f}), "coin",
                Palette::GOLD);
    item->coinPriceLabel = Universal(UiKit::Label("Price", buy, "", 50, Palette::WHITE, {30.0f, 6.0f},
                                                  {BUY_SIZE.x - 80.0f, BUY_SIZE.y}));
    // The item gets both the button's object and its Button component; the two fields must keep
    // pointing at the same button.
    item->coinPriceButton = buy;
    item->coinButton = buyButton;

    // The same icon at preview size, parented to the preview card and not to the row. Its place
    // and size match the "Picture" element of BuildPreview, so it covers that picture when shown.
    // It starts hidden, otherwise the rows' glyphs would lie on top of each other.
    GameObject* glyph = PowerUpIcon(PowerUpShopScreenLayout::RowName(def.type) + "Glyph", previewArea,
                                    {0.0f, 70.0f}, PICTURE, def);
    glyph->SetActive(false);
    item->previewGlyph = glyph;
    return item;
}

// Returns the card through `outArea`, since the rows need it as the parent of their large glyphs.
// The picture gets no sprite here; each row's item carries its own in previewSprite.
void BuildPreview(GameObject* page, PowerUpShopScreen* screen, GameObject*& outArea) {
    GameObject* area = ShopScreenLayout::BuildPreviewCard(page, PREVIEW_TOP, PREVIEW_SIZE, PREVIEW_BACK);
    GameObject* picture = UiKit::Element("Picture", area, {0.0f, 70.0f}, {PICTURE, PICTURE});
    auto* image = picture->AddComponent<engine::Image>();
    image->raycastTarget = false;
    screen->previewImage = image;
    const auto texts = ShopScreenLayout::BuildPreviewTexts(area, PREVIEW_SIZE, -PREVIEW_SIZE.y * 0.5f + 125.0f, 70.0f);
    screen->nameLabel = texts.nameLabel;
    screen->descBox = texts.descBox;
    screen->descLabel = texts.descLabel;
    outArea = area;
}

void WireHeader(GameObject* page, PowerUpShopScreen* screen) {
    ButtonWiring::OnClick(ShopScreenLayout::BuildBackButton(page), screen, &PowerUpShopScreen::OnBackButtonPressed);
    ButtonWiring::OnClick(ShopScreenLayout::BuildCoinBar(page).button, screen, &PowerUpShopScreen::OnCoinBarPressed);
    UI::ShopPageBar* bar = ShopScreenLayout::BuildPageBar(page);
    screen->pageBar = bar;
    // Only the two tabs that lead to other pages are wired here, next to the back button and the
    // coin bar.
    ButtonWiring::OnClick(bar->skinListBox->button.Get(), screen, &PowerUpShopScreen::OnSkinShopPressed);
    ButtonWiring::OnClick(bar->skinPackBox->button.Get(), screen, &PowerUpShopScreen::OnSkinPacksPressed);
}

}  // namespace

std::string PowerUpShopScreenLayout::RowName(PowerUpType type) {
    return PowerUpItem::TypeName(type) + "Row";
}

// The order here is the order of the rows on the page.
std::vector<PowerUpShopScreenLayout::RowDef> PowerUpShopScreenLayout::ShippedRows() {
    return {
        {PowerUpType::Power, "Power", "Knock down anyone you touch.", 300, "star", Palette::ORANGE},
        {PowerUpType::Speed, "Speed", "Run faster for a while.", 250, "speed", Palette::BLUE},
        {PowerUpType::Magnet, "Magnet", "Pull in bricks of your colour.", 200, "magnet", Palette::PINK},
        {PowerUpType::Lock, "Lock", "Lock your bridge against others.", 350, "lock", Palette::GREEN},
    };
}

PowerUpShopScreen* PowerUpShopScreenLayout::Build(GameObject* parent) {
    return Build(parent, ShippedRows());
}

PowerUpShopScreen* PowerUpShopScreenLayout::Build(GameObject* parent, const std::vector<RowDef>& rows) {
    // Refused before anything is built, so a bad row leaves no half-made page behind.
    for (const RowDef& row : rows) CheckRow(row);
    GameObject* page = UiKit::Fill(PAGE, parent);
    // Stays off for the rest of the build, and nothing here turns it on again; showing the page is
    // up to the caller.
    page->SetActive(false);
    auto* screen = page->AddComponent<PowerUpShopScreen>();
    screen->panelTweener = ShopScreenLayout::AddPageSlide(page);
    screen->selectionSound = MenuSounds::Confirm();

    GameObject* previewArea = nullptr;
    BuildPreview(page, screen, previewArea);
    GameObject* section = ShopScreenLayout::TopAnchored("ScrollView", page, SECTION_TOP, SECTION_SIZE);
    auto* scroll = section->AddComponent<engine::ScrollRect>();
    // Anchored and pivoted at its top edge with no height of its own, so the rows extend downwards
    // from the top of the scroll area. Four rows of 210 with three gaps of 30 take 930.
    GameObject* content = UiKit::Anchored("Content", section, {0.5f, 1.0f}, {0.0f, 0.0f}, {SECTION_SIZE.x, 0.0f});
    UiKit::RectOf(content)->SetPivot({0.5f, 1.0f});
    content->AddComponent<UI::VerticalStackLayout>()->spacing = 30.0f;
    scroll->content = UiKit::RectOf(content);
    screen->scrollRect = scroll;
    screen->listRoot = content->transform();
    // An empty list is accepted and gives a page without rows.
    for (const RowDef& row : rows) BuildRow(content, row, previewArea);
    WireHeader(page, screen);
    return screen;
}

}  // namespace Stackfall
