/*
 * Builds the daily reward screen from a list of day tiles and gives its DailyCheckInScreen
 * component the parts it drives. Validate runs first, and a bad list ends the build before any
 * object exists. After that the order of calls is the drawing order: the sliding panel with its
 * grid, the pop-up with its veil, the coin bar, the fountain. BuildPopUp and BuildCoinBar return
 * the two coin pictures between which BuildFountain sends the coins. The object names used here
 * also appear in the header's path constants, so the two must change together.
 */
#include "content/scenes/DailyCheckInScreenLayout.h"

#include <map>

#include "content/scenes/ButtonWiring.h"
#include "content/scenes/MatchScreenParts.h"
#include "content/scenes/ShopScreenLayout.h"
#include "content/templates/CoinFountainTemplate.h"
#include "content/templates/UiKit.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/tweening/CanvasGroupTweener.h"
#include "framework/tweening/PanelTweener.h"
#include "framework/tweening/ScaleTweener.h"
#include "framework/tweening/UniversalText.h"
#include "game/app/DailyCheckInScreen.h"
#include "game/app/DailyRewardItem.h"
#include "game/data/GameConstants.h"
#include "game/level/CoinFountain.h"

namespace Stackfall {
namespace {

using engine::GameObject;
using Palette = UiKit::Palette;
using UI::DailyCheckInScreen;
using UI::DailyRewardItem;
using Tile = DailyCheckInScreenLayout::Tile;

constexpr float SLIDE_SECONDS = 0.35f;
constexpr float TILE_W = 215.0f;
constexpr float TILE_H = 330.0f;
// Distance between the centres of neighbouring tiles: 232 - 215 leaves a gap of 17.
constexpr float TILE_PITCH = 232.0f;
// The row centres lie 215 + 165 = 380 apart and a tile is 330 high, which leaves 50 between the
// rows for the boxes that hang over the lower edge of the upper tiles.
constexpr float ROW_1_Y = 215.0f;
constexpr float ROW_2_Y = -165.0f;
constexpr engine::Color TILE_HEADER = {0.36f, 0.45f, 0.95f};
constexpr engine::Color TILE_HEADER_LAST = {0.93f, 0.36f, 0.62f};
constexpr engine::Color DONE_VEIL = {0.10f, 0.08f, 0.30f, 0.55f};
constexpr engine::Color LATER_VEIL = {1.0f, 1.0f, 1.0f, 0.38f};

// Reuses the pop-up's number format and cuts off its first character, the sign: "+1,500" becomes
// "1,500".
std::string Amount(int coins) { return DailyCheckInScreen::FormatRewardAmount(coins).substr(1); }

// Puts a UniversalText beside the plain Text it points to, because the screen's label fields take
// that type. Every call adds a component, so call it once for a label.
OrvexGameUtils::UniversalText* Universal(engine::Text* text) {
    auto* universal = text->gameObject()->AddComponent<OrvexGameUtils::UniversalText>();
    universal->plainText = text;
    return universal;
}

// The coins of a tile: one for a small reward, a pile for the big last day.
void TileCoins(GameObject* tile, float width, bool last) {
    if (!last) {
        ShopScreenLayout::CoinPicture("Coin", tile, {0.0f, 22.0f}, 100.0f);
        return;
    }
    // Spans the whole width of the tile, so the pile stays centred on the wide last one. The
    // middle coin comes last to lie in front of the other two.
    GameObject* pile = UiKit::Element("Coins", tile, {0.0f, 22.0f}, {width, 120.0f});
    ShopScreenLayout::CoinPicture("Coin0", pile, {-70.0f, -10.0f}, 90.0f);
    ShopScreenLayout::CoinPicture("Coin1", pile, {70.0f, -10.0f}, 90.0f);
    ShopScreenLayout::CoinPicture("Coin2", pile, {0.0f, 10.0f}, 112.0f);
}

// One day: a header with its number, the coins and the amount, and the three looks the tile switches
// between. The frame of a claimable day lies behind the face, the veils of the others over it.
DailyRewardItem* BuildTile(GameObject* days, DailyCheckInScreen* screen, const Tile& tile, engine::Vector2 position,
                           float width) {
    // Days count from 0 in the data and the object names but from 1 in the caption: the last one
    // is day 6, named Day6 and captioned "DAY 7".
    const bool last = tile.day == GameConstants::DailyCheckInDays - 1;
    GameObject* go = UiKit::Element("Day" + std::to_string(tile.day), days, position, {width, TILE_H});
    auto* item = go->AddComponent<DailyRewardItem>();
    item->day = tile.day;
    item->coins = tile.coins;

    // Larger than the tile by 26 and 34 and shifted down by 4, so the frame shows 13 at each side,
    // 13 above and 21 below. The 13 at the side stays within the gap of 17 to the next tile.
    GameObject* glow = UiKit::Element("WaitingImage", go, {0.0f, -4.0f}, {width + 26.0f, TILE_H + 34.0f});
    UiKit::Paint(glow, Palette::GOLD, 40.0f)->raycastTarget = false;
    item->waitingImage = glow;

    auto* button = go->AddComponent<engine::Button>();
    // The face is the button's graphic. The header, veils, check and boxes drawn over it turn
    // raycastTarget off, so a press on them still lands on the tile's button.
    button->targetGraphic = UiKit::Card(UiKit::Fill("Face", go), Palette::CARD, Palette::CARD_SHADE, 30.0f, 10.0f);
    ButtonWiring::OnClick(button, item, &DailyRewardItem::OnPressed);

    GameObject* header = UiKit::Anchored("Header", go, {0.5f, 1.0f}, {0.0f, 0.0f}, {width, 64.0f});
    UiKit::Paint(header, last ? TILE_HEADER_LAST : TILE_HEADER, 30.0f)->raycastTarget = false;
    UiKit::Label("Caption", header, "DAY " + std::to_string(tile.day + 1), 38, Palette::WHITE, {0.0f, 0.0f},
                 {width, 64.0f});
    TileCoins(go, width, last);
    UiKit::Label("Amount", go, Amount(tile.coins), last ? 58 : 46, Palette::INK, {0.0f, -72.0f}, {width, 60.0f});

    GameObject* claim = UiKit::Anchored("ClaimBox", go, {0.5f, 0.0f}, {0.0f, -22.0f}, {width - 30.0f, 62.0f});
    UiKit::Card(claim, Palette::GREEN, Palette::GREEN_LIP, 31.0f, 6.0f)->raycastTarget = false;
    UiKit::Label("Caption", claim, "CLAIM", 38, Palette::WHITE, {0.0f, 0.0f}, {width - 30.0f, 62.0f});
    item->claimBox = claim;

    // Made after the face, header, amount and claim box, so this pale veil fades all of them at
    // once.
    GameObject* later = UiKit::Fill("DisabledImage", go);
    UiKit::Paint(later, LATER_VEIL, 30.0f)->raycastTarget = false;
    item->disabledImage = later;

    GameObject* done = UiKit::Fill("ClaimedOverlay", go);
    UiKit::Paint(done, DONE_VEIL, 30.0f)->raycastTarget = false;
    item->claimedOverlay = done;
    // The check and the "CLAIMED" box come after the dark veil and so stay bright on a dimmed
    // tile.
    GameObject* check = UiKit::Element("ClaimedCheck", go, {0.0f, 22.0f}, {110.0f, 110.0f});
    UiKit::Circle(check, Palette::GREEN)->raycastTarget = false;
    UiKit::Icon(UiKit::Element("Symbol", check, {0.0f, 0.0f}, {70.0f, 70.0f}), "check", Palette::WHITE);
    item->claimedCheck = check;
    // Same place and size as the claim box, so a tile keeps its outline when it goes from one look
    // to the other.
    GameObject* claimed = UiKit::Anchored("ClaimedImage", go, {0.5f, 0.0f}, {0.0f, -22.0f}, {width - 30.0f, 62.0f});
    UiKit::Card(claimed, Palette::INK, {0.05f, 0.05f, 0.15f}, 31.0f, 6.0f)->raycastTarget = false;
    UiKit::Label("Caption", claimed, "CLAIMED", 34, Palette::WHITE, {0.0f, 0.0f}, {width - 30.0f, 62.0f});
    item->claimedImage = claimed;
    return item;
}

// Four days above, three below: the last of them twice as wide, for the biggest reward.
void BuildGrid(GameObject* panel, DailyCheckInScreen* screen, const std::vector<Tile>& tiles) {
    GameObject* days = UiKit::Element("Days", panel, {0.0f, 0.0f}, {4.0f * TILE_PITCH, 2.0f * TILE_H + 40.0f});
    screen->list = days;
    // The map sorts the tiles by day, so the tile objects are created in day order whatever the
    // order of the list. A repeated day would overwrite the earlier one here, but Validate has
    // already refused such a list.
    std::map<int, Tile> byDay;
    for (const Tile& tile : tiles) byDay[tile.day] = tile;
    for (const auto& [day, tile] : byDay) {
        const bool top = day < 4;
        // Columns 0 to 3 are centred on the panel by taking off 1.5: day 0 gets -1.5 * 232 = -348
        // and day 3 gets 348. The lower row starts again at column 0 with day 4, so day 5 lies at
        // -116. The split after four days is fixed here and does not follow DailyCheckInDays.
        const float x = (static_cast<float>(top ? day : day - 4) - 1.5f) * TILE_PITCH;
        if (day == GameConstants::DailyCheckInDays - 1) {
            // The last day fills two columns. Day 6 has x = 116, moved half a pitch to 232, with a
            // width of 215 + 232 = 447. It then reaches from 8.5 to 455.5, in line with the left
            // edge of day 2 and the right edge of day 3 above.
            BuildTile(days, screen, tile, {x + TILE_PITCH * 0.5f, ROW_2_Y}, TILE_W + TILE_PITCH);
        } else {
            BuildTile(days, screen, tile, {x, top ? ROW_1_Y : ROW_2_Y}, TILE_W);
        }
    }
}

GameObject* BuildCoinBar(GameObject* go, DailyCheckInScreen* screen) {
    // A child of the screen and not of the panel, so the bar stays in place while the panel
    // slides. Its icon is returned as the landing point of the coins.
    GameObject* bar = UiKit::Anchored("CoinBar", go, {1.0f, 1.0f}, {-30.0f, -80.0f}, {320.0f, 110.0f});
    UiKit::Paint(bar, {0.10f, 0.08f, 0.30f, 0.55f}, 55.0f)->raycastTarget = false;
    GameObject* icon = ShopScreenLayout::CoinPicture("CoinIcon", bar, {-105.0f, 0.0f}, 96.0f);
    engine::Text* label = UiKit::Label("Coins", bar, "0", 58, Palette::WHITE, {45.0f, 0.0f}, {200.0f, 100.0f},
                                       engine::TextAnchor::MiddleRight);
    screen->coinBalanceLabel = Universal(label);
    return icon;
}

void BuildPanel(GameObject* go, DailyCheckInScreen* screen, const std::vector<Tile>& tiles) {
    // The back button, title, card, grid and count-down are all children of this panel, so the one
    // tweener moves them together.
    OrvexGameUtils::PanelTweener* panelTweener = MatchScreenParts::Slider("Panel", go, SLIDE_SECONDS);
    GameObject* panel = panelTweener->gameObject();
    screen->mainPanelTweener = panelTweener;

    engine::Button* back = UiKit::RoundButton("BackButton", panel, "back", "", {-440.0f, 830.0f}, 130.0f,
                                              Palette::PINK, Palette::PINK_LIP);
    ButtonWiring::OnClick(back, screen, &DailyCheckInScreen::OnBackPressed);
    UiKit::Headline("Title", panel, "DAILY REWARDS", 110, {0.0f, 650.0f}, {1040.0f, 170.0f});

    GameObject* card = UiKit::Element("Card", panel, {0.0f, -10.0f}, {1000.0f, 1100.0f});
    UiKit::Card(card, {1.0f, 1.0f, 1.0f, 0.94f}, Palette::CARD_SHADE, 60.0f, 16.0f)->raycastTarget = false;
    UiKit::Label("Hint", card, "Come back every day for a bigger reward!", 40, Palette::INK_SOFT, {0.0f, 475.0f},
                 {940.0f, 70.0f});
    // The grid hangs on the panel, not on the card behind it, which is what the path in DAYS
    // expects. It has to follow the card to be drawn over it.
    BuildGrid(panel, screen, tiles);

    engine::Text* line = UiKit::Label("Countdown", panel, "", 50, TILE_HEADER, {0.0f, -460.0f}, {900.0f, 96.0f});
    OrvexGameUtils::UniversalText* label = Universal(line);
    screen->countdownLabel = label;
}

// The pop-up of a claim: the amount over a big coin, on a card that drops in over a darkened screen.
GameObject* BuildPopUp(GameObject* go, DailyCheckInScreen* screen) {
    GameObject* root = UiKit::Fill("RewardPopUp", go);
    screen->rewardPopUpRoot = root;
    // The veil has a fader of its own and is a sibling of the sliding card, so the screen darkens
    // in place while only the card moves.
    GameObject* bg = UiKit::Fill("Bg", root);
    MatchScreenParts::Veil(bg, 0.6f);
    screen->rewardPopUpBgTweener = MatchScreenParts::Fader(bg, 0.3f);

    OrvexGameUtils::PanelTweener* slide = MatchScreenParts::Slider("Card", root, 0.4f);
    screen->rewardPopUpPanelTweener = slide;
    GameObject* card = slide->gameObject();
    GameObject* box = UiKit::Element("Box", card, {0.0f, 0.0f}, {760.0f, 700.0f});
    UiKit::Card(box, Palette::CARD, Palette::CARD_SHADE, 60.0f, 16.0f)->raycastTarget = false;
    GameObject* ribbon = UiKit::Element("Ribbon", card, {0.0f, 330.0f}, {560.0f, 120.0f});
    UiKit::Card(ribbon, Palette::PINK, Palette::PINK_LIP, 60.0f, 12.0f)->raycastTarget = false;
    UiKit::Label("Caption", ribbon, "DAILY REWARD!", 60, Palette::WHITE, {0.0f, 0.0f}, {560.0f, 120.0f});

    GameObject* coin = UiKit::Element("CoinPicture", card, {0.0f, 60.0f}, {260.0f, 260.0f});
    GameObject* halo = UiKit::Element("Halo", coin, {0.0f, 0.0f}, {330.0f, 330.0f});
    UiKit::Circle(halo, {1.0f, 0.86f, 0.35f, 0.35f})->raycastTarget = false;
    ShopScreenLayout::CoinPicture("Coin", coin, {0.0f, 0.0f}, 240.0f);
    // Scales the parent of halo and coin, so both grow as one. It runs on unscaled time, which
    // keeps the pop independent of the game's time scale.
    auto* pop = coin->AddComponent<OrvexGameUtils::ScaleTweener>();
    pop->tr = coin->transform();
    pop->fixedUpdate = false;
    pop->useUnscaledDeltaTime = true;
    pop->duration = 0.35f;
    pop->mode = OrvexGameUtils::Tweening::TweeningMode::Bouncy;
    screen->rewardCoinsScaleTweener = pop;

    engine::Text* amount = UiKit::Label("Amount", card, "+0", 110, Palette::GOLD_LIP, {0.0f, -180.0f}, {700.0f, 140.0f});
    screen->rewardPopUpCoinAmountLabel = Universal(amount);
    return coin;
}

// Built on the screen's object and not on the pop-up's, so hiding the pop-up does not hide the
// coins still in flight.
void BuildFountain(GameObject* go, DailyCheckInScreen* screen, GameObject* from, GameObject* to) {
    CoinFountain* fountain = CoinFountainTemplate::Build(go, from->transform(), to->transform());
    fountain->travelTime = 0.9f;
    // Even the big last day pays within a few seconds: the player waits for the shower to end.
    fountain->coinsPerSprite = 10;
    fountain->limitTotalTime = true;
    fountain->maxTotalTime = 3.0f;
    screen->coinFountain = fountain;
}

}  // namespace

// Joins the path from DAYS and the name BuildTile gives its object: day 6 becomes
// "DailyCheckInScreen/Panel/Days/Day6". The day is not checked, so a number outside the week gives
// a path to no tile.
std::string DailyCheckInScreenLayout::DayTile(int day) { return std::string(DAYS) + "/Day" + std::to_string(day); }

std::string DailyCheckInScreenLayout::DayAmount(int day) { return DayTile(day) + "/Amount"; }

const std::vector<Tile>& DailyCheckInScreenLayout::Rewards() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid for every caller.
    static const std::vector<Tile> rewards = {{0, 100}, {1, 150}, {2, 200}, {3, 300},
                                              {4, 400}, {5, 600}, {6, 1500}};
    return rewards;
}

// Collects all faults in one pass instead of stopping at the first, so a list can be put right in
// one go. An empty list yields one "missing" line for each day.
std::vector<std::string> DailyCheckInScreenLayout::Validate(const std::vector<Tile>& tiles) {
    const int days = GameConstants::DailyCheckInDays;
    std::vector<std::string> errors;
    std::vector<int> seen(static_cast<size_t>(days), 0);
    for (const Tile& tile : tiles) {
        const std::string where = "tiles: day " + std::to_string(tile.day) + ": ";
        // Has to come before the count below, because the day is the index into seen. The reward
        // of such a tile is not looked at.
        if (tile.day < 0 || tile.day >= days) {
            errors.push_back(where + "not a day of the week of rewards (0-" + std::to_string(days - 1) + ")");
            continue;
        }
        // Compares with exactly 2, so a day given three times is still reported once. A repeated
        // tile goes on to have its reward checked.
        if (++seen[static_cast<size_t>(tile.day)] == 2) errors.push_back(where + "given twice");
        if (tile.coins <= 0) errors.push_back(where + "reward " + std::to_string(tile.coins) + " is not above 0");
    }
    for (int day = 0; day < days; ++day)
        if (seen[static_cast<size_t>(day)] == 0) errors.push_back("tiles: day " + std::to_string(day) + ": missing");
    return errors;
}

DailyCheckInScreen* DailyCheckInScreenLayout::Build(GameObject* menuRoot) { return Build(menuRoot, Rewards()); }

// Callers must be ready for null: any fault in the list logs every message and returns before the
// menu's object is touched.
DailyCheckInScreen* DailyCheckInScreenLayout::Build(GameObject* menuRoot, const std::vector<Tile>& tiles) {
    const std::vector<std::string> errors = Validate(tiles);
    if (!errors.empty()) {
        for (const std::string& error : errors) engine::Log::Error("DailyCheckInScreen: {0}\n", error);
        return nullptr;
    }
    GameObject* go = MatchScreenParts::Screen(SCREEN, menuRoot);
    auto* screen = go->AddComponent<DailyCheckInScreen>();
    screen->rewardClaimSound = MatchScreenParts::Jingle("DailyClaim", {12, 16, 19, 24, 28}, 0.08f, 0.35f);
    BuildPanel(go, screen, tiles);
    GameObject* popUpCoin = BuildPopUp(go, screen);
    // Over the pop-up's veil, so the coins land in a bar that is not dimmed.
    GameObject* coinIcon = BuildCoinBar(go, screen);
    BuildFountain(go, screen, popUpCoin, coinIcon);
    return screen;
}

}  // namespace Stackfall
