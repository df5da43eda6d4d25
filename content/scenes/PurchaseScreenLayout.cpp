/*
 * Assembles the purchase dialog: a main card with picture, quantity and prices, a second card for
 * too few coins, a processing veil and an error box, stacked in that order over a darkened
 * background. Build creates the screen component first, because each helper stores its widgets in
 * that component's fields and connects its buttons to that component's methods. The two cards sit
 * on separate sliding panels, so the screen can move one out and the other in. Amounts and the
 * title hold placeholders here; this code computes no prices.
 */
#include "content/scenes/PurchaseScreenLayout.h"

#include <string>

#include "content/scenes/ButtonWiring.h"
#include "content/scenes/MatchScreenParts.h"
#include "content/scenes/MessageBoxLayout.h"
#include "content/templates/UiKit.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/tweening/PanelTweener.h"
#include "framework/tweening/UniversalText.h"
#include "game/app/MessageBox.h"
#include "game/shop/VirtualProductPurchaseScreen.h"

namespace Stackfall {
namespace {

using engine::GameObject;
using engine::Vector2;
using Palette = UiKit::Palette;
using Screen = VirtualProductPurchaseScreen;

constexpr float SLIDE_SECONDS = 0.3f;
constexpr float FADE_SECONDS = 0.2f;
constexpr float VEIL_ALPHA = 0.55f;
// Measured from the card's centre, so its content has to stay within 440 to each side and 660 up
// and down. The main card's rows are placed by hand: the cancel button ends at -635, leaving 25
// below it.
constexpr Vector2 CARD_SIZE = {880.0f, 1320.0f};
constexpr Vector2 COINS_CARD_SIZE = {860.0f, 900.0f};
constexpr float ROW_WIDTH = 700.0f;

// Adds the tweening text to the label's own object and links the two, so the screen can hold the
// wrapper instead of the plain text. Meant to be called once for a label, as each call adds a
// component.
OrvexGameUtils::UniversalText* Universal(engine::Text* text) {
    auto* universal = text->gameObject()->AddComponent<OrvexGameUtils::UniversalText>();
    universal->plainText = text;
    return universal;
}

void CoinMark(GameObject* parent, Vector2 position, float diameter) {
    GameObject* coin = UiKit::Element("Coin", parent, position, {diameter, diameter});
    UiKit::Circle(coin, Palette::GOLD)->raycastTarget = false;
    // The symbol scales with the coin: 54.4 on the 80 wide coin of a price row, 149.6 on the 220
    // wide one of the coins card.
    const float symbol = diameter * 0.68f;
    UiKit::Icon(UiKit::Element("Symbol", coin, {0.0f, 0.0f}, {symbol, symbol}), "coin", Palette::GOLD_LIP);
}

// A caption on the left and a coin-marked amount on the right of one row.
OrvexGameUtils::UniversalText* PriceRow(const std::string& name, GameObject* card, const std::string& caption,
                                        float y, int fontSize, const engine::Color& amountColor) {
    // Across the 700 wide row the caption takes -350 to 0, the coin 20 to 100 and the amount 100
    // to 340. The amount is right-aligned, so longer numbers grow towards the coin and have 240
    // before they reach it.
    GameObject* row = UiKit::Element(name, card, {0.0f, y}, {ROW_WIDTH, 110.0f});
    UiKit::Label("Caption", row, caption, fontSize - 6, Palette::INK_SOFT, {-ROW_WIDTH * 0.25f, 0.0f},
                 {ROW_WIDTH * 0.5f, 100.0f}, engine::TextAnchor::MiddleLeft);
    CoinMark(row, {60.0f, 0.0f}, 80.0f);
    // The label's object is named after the row, for example "UnitPriceLabel" inside "UnitPrice".
    // Renaming a row therefore changes both parts of the path.
    return Universal(UiKit::Label(name + "Label", row, "0", fontSize, amountColor,
                                  {ROW_WIDTH * 0.5f - 130.0f, 0.0f}, {240.0f, 100.0f},
                                  engine::TextAnchor::MiddleRight));
}

// The buttons only call the screen's QuantityDec and QuantityInc; no limit on the quantity is
// applied here. The screen also gets the box's rectangle, so it can address the whole selector and
// not just the number.
void QuantitySelector(Screen* screen, GameObject* card) {
    GameObject* box = UiKit::Element("QuantityBox", card, {0.0f, 20.0f}, {ROW_WIDTH, 150.0f});
    UiKit::Paint(box, Palette::CARD_SHADE, 60.0f)->raycastTarget = false;
    screen->quantityBox = UiKit::RectOf(box);
    engine::Button* dec = UiKit::PillButton("DecButton", box, "-", {-ROW_WIDTH * 0.5f + 90.0f, 0.0f},
                                            {150.0f, 130.0f}, Palette::PINK, Palette::PINK_LIP, 96);
    ButtonWiring::OnClick(dec, screen, &Screen::QuantityDec);
    engine::Button* inc = UiKit::PillButton("IncButton", box, "+", {ROW_WIDTH * 0.5f - 90.0f, 0.0f},
                                            {150.0f, 130.0f}, Palette::GREEN, Palette::GREEN_LIP, 96);
    ButtonWiring::OnClick(inc, screen, &Screen::QuantityInc);
    UiKit::Label("Times", box, "x", 64, Palette::INK_SOFT, {-70.0f, 0.0f}, {60.0f, 120.0f});
    screen->quantityLabel = Universal(
        UiKit::Label("QuantityLabel", box, "1", 88, Palette::INK, {30.0f, 0.0f}, {220.0f, 130.0f}));
}

// The slider panel is what moves, and the card is its child, so everything placed on the card
// travels with it. The screen keeps the panel's rectangle and its tweener, not the card.
void MainCard(Screen* screen, GameObject* go) {
    OrvexGameUtils::PanelTweener* panel = MatchScreenParts::Slider("MainScreen", go, SLIDE_SECONDS);
    screen->mainScreen = UiKit::RectOf(panel->gameObject());
    screen->mainPanelTweener = panel;
    GameObject* card = UiKit::Element("Card", panel->gameObject(), {0.0f, 0.0f}, CARD_SIZE);
    UiKit::Card(card, Palette::CARD, Palette::CARD_SHADE, 64.0f, 18.0f);

    screen->title = Universal(UiKit::Label("TitleLabel", card, "", 84, Palette::INK, {0.0f, 560.0f},
                                           {CARD_SIZE.x - 80.0f, 120.0f}));
    // The frame is 340 wide and the picture 290 at the same centre, which leaves a border of 25.
    // The frame comes first so the picture is drawn over it.
    GameObject* frame = UiKit::Element("Frame", card, {0.0f, 300.0f}, {340.0f, 340.0f});
    UiKit::Paint(frame, Palette::SKY_TOP, 60.0f)->raycastTarget = false;
    auto* image = UiKit::Element("ProductImage", card, {0.0f, 300.0f}, {290.0f, 290.0f})
                      ->AddComponent<engine::Image>();
    image->raycastTarget = false;
    // Keeps a product picture that is not square from being stretched to the 290 by 290 box.
    image->preserveAspect = true;
    screen->productImage = image;

    QuantitySelector(screen, card);
    // The rows are 110 high and 110 apart, so they touch without overlapping: -65 to -175, then
    // -175 to -285. The total uses a larger font and another colour to stand out.
    screen->unitPriceLabel = PriceRow("UnitPrice", card, "PRICE", -120.0f, 64, Palette::INK);
    screen->totalPriceLabel = PriceRow("TotalPrice", card, "TOTAL", -230.0f, 76, Palette::ORANGE_LIP);

    engine::Button* buy = UiKit::PillButton("PurchaseButton", card, "BUY", {0.0f, -400.0f}, {600.0f, 170.0f},
                                            Palette::GREEN, Palette::GREEN_LIP, 84);
    ButtonWiring::OnClick(buy, screen, &Screen::OnPurchasePressed);
    engine::Button* cancel = UiKit::PillButton("CancelButton", card, "CANCEL", {0.0f, -570.0f},
                                               {440.0f, 130.0f}, Palette::LOCKED, Palette::LOCKED_LIP, 60);
    ButtonWiring::OnClick(cancel, screen, &Screen::OnCancelPressed);
}

// Built like the main card but on its own slider and with its own pair of handlers, so going back
// from here is a different call from cancelling the purchase.
void BuyCoinsCard(Screen* screen, GameObject* go) {
    OrvexGameUtils::PanelTweener* panel = MatchScreenParts::Slider("BuyCoinsScreen", go, SLIDE_SECONDS);
    screen->buyCoinsScreen = UiKit::RectOf(panel->gameObject());
    screen->buyCoinsTweener = panel;
    GameObject* card = UiKit::Element("Card", panel->gameObject(), {0.0f, 0.0f}, COINS_CARD_SIZE);
    UiKit::Card(card, Palette::CARD, Palette::CARD_SHADE, 64.0f, 18.0f);
    CoinMark(card, {0.0f, 250.0f}, 220.0f);
    // The wording comes from the screen class, so the text shown here and the constant there
    // cannot drift apart.
    UiKit::Label("MessageLabel", card, Screen::NOT_ENOUGH_COINS_MSG, 76, Palette::INK, {0.0f, 60.0f},
                 {COINS_CARD_SIZE.x - 80.0f, 120.0f});
    UiKit::Label("HintLabel", card, "Watch a video for free coins", 50, Palette::INK_SOFT, {0.0f, -40.0f},
                 {COINS_CARD_SIZE.x - 80.0f, 90.0f}, engine::TextAnchor::MiddleCenter, false);
    engine::Button* get = UiKit::PillButton("GetCoinsButton", card, "GET COINS", {0.0f, -190.0f},
                                            {600.0f, 170.0f}, Palette::ORANGE, Palette::ORANGE_LIP, 76);
    ButtonWiring::OnClick(get, screen, &Screen::OnPurchaseCoinsPressed);
    engine::Button* back = UiKit::PillButton("BackButton", card, "BACK", {0.0f, -360.0f}, {440.0f, 130.0f},
                                             Palette::LOCKED, Palette::LOCKED_LIP, 60);
    ButtonWiring::OnClick(back, screen, &Screen::OnPurchaseCoinsCancelPressed);
}

void ProcessingOverlay(Screen* screen, GameObject* go) {
    GameObject* overlay = UiKit::Fill("ProcessingScreen", go);
    // The veil takes presses as well, so nothing below is pressed while the purchase runs.
    screen->processingScreenTweener = MessageBoxLayout::Backdrop(overlay, FADE_SECONDS);
    screen->processingScreen = UiKit::RectOf(overlay);
    UiKit::Headline("Label", overlay, "PROCESSING...", 90, {0.0f, 0.0f}, {900.0f, 160.0f});
    // Switched off once its children are in place; otherwise the veil would block the cards from
    // the start.
    overlay->SetActive(false);
}

}  // namespace

VirtualProductPurchaseScreen* PurchaseScreenLayout::Build(GameObject* canvas) {
    GameObject* go = MatchScreenParts::Screen("PurchaseScreen", canvas);
    auto* screen = go->AddComponent<VirtualProductPurchaseScreen>();
    // Comes before the cards so that it darkens the match behind them and not the cards
    // themselves.
    MatchScreenParts::Veil(go, VEIL_ALPHA);
    MainCard(screen, go);
    BuyCoinsCard(screen, go);
    // Follows both cards, since its veil has to lie above them to catch their presses.
    ProcessingOverlay(screen, go);
    // Raising and lowering the quantity use the same two values in opposite order, so the two
    // sounds mirror each other; change them as a pair.
    screen->souncInc = MatchScreenParts::Jingle("QuantityUp", {3, 10}, 0.05f);
    screen->soundDec = MatchScreenParts::Jingle("QuantityDown", {10, 3}, 0.05f);
    screen->soundSuccess = MatchScreenParts::Jingle("PurchaseDone", {3, 7, 10, 15}, 0.08f);
    // Last, so the error dialog draws over the cards.
    screen->messageBox = MessageBoxLayout::Build(go);
    return screen;
}

}  // namespace Stackfall
