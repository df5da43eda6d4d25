/*
 * Builds the ranking page as an inactive object tree below the given parent and hands back its
 * screen component. Build lays out the headline, the back button and one large card, and puts the
 * panel that holds the value labels on that card. StatRow makes a single line of the card and
 * returns its right-hand text, so Build can store it in the matching field of the panel. No
 * profile data is read here: the labels start as "0" or empty.
 */
#include "content/scenes/RankingScreenLayout.h"

#include <functional>
#include <string>

#include "content/scenes/ButtonWiring.h"
#include "content/templates/UiKit.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/app/GameApp.h"
#include "game/app/MainMenu.h"
#include "game/app/ProfileStatsPanel.h"
#include "game/app/RankingScreen.h"

namespace Stackfall {
namespace {

using engine::Color;
using Palette = UiKit::Palette;

// Build spaces the rows 165 apart (240, 75, -90 and so on), so this height leaves a gap of 15
// between neighbours. A taller row needs a wider step there.
constexpr float ROW_HEIGHT = 150.0f;

// One line of the card: a round badge with an icon, a caption and the value on the right.
engine::Text* StatRow(engine::GameObject* card, const std::string& name, float y, const char* icon,
                      const Color& badge, const std::string& caption) {
    engine::GameObject* row = UiKit::Element(name, card, {0.0f, y}, {820.0f, ROW_HEIGHT});
    UiKit::Paint(row, {0.94f, 0.95f, 1.0f}, 40.0f)->raycastTarget = false;
    engine::GameObject* circle = UiKit::Anchored("Badge", row, {0.0f, 0.5f}, {20.0f, 0.0f}, {110.0f, 110.0f});
    UiKit::Circle(circle, badge)->raycastTarget = false;
    UiKit::Icon(UiKit::Element("Icon", circle, {0.0f, 0.0f}, {64.0f, 64.0f}), icon);
    UiKit::Label("Caption", row, caption, 40, Palette::INK_SOFT, {-100.0f, 0.0f}, {330.0f, 80.0f},
                 engine::TextAnchor::MiddleLeft);
    // The value's box starts at about 64 (232 - 167.5), where the caption's ends at 65 (-100 +
    // 165). Widening either one makes the two texts overlap.
    return UiKit::Label("Value", row, "0", 60, Palette::INK, {232.0f, 0.0f}, {335.0f, 90.0f},
                        engine::TextAnchor::MiddleRight);
}

}  // namespace

UI::RankingScreen* RankingScreenLayout::Build(engine::GameObject* parent, MainMenu* menu) {
    engine::GameObject* go = UiKit::Fill("RankingScreen", parent);
    // The page goes inactive before its component is attached, and nothing in Build switches it on
    // again.
    go->SetActive(false);
    auto* screen = go->AddComponent<UI::RankingScreen>();

    UiKit::Headline("Title", go, "RANKING", 120, {0.0f, 800.0f}, {800.0f, 170.0f});
    engine::Button* back = UiKit::RoundButton("BackButton", go, "back", "", {-440.0f, 810.0f}, 130.0f,
                                              Palette::PINK, Palette::PINK_LIP);
    // Leaving for the map does not depend on the game: without one only the cancel sound is
    // skipped.
    ButtonWiring::OnClick<MainMenu>(back, menu, [](MainMenu& m) {
        if (m.game) m.game->PlayCancelSound();
        m.EnterMapScreen();
    });

    engine::GameObject* card = UiKit::Element("List", go, {0.0f, -60.0f}, {920.0f, 1380.0f});
    UiKit::Card(card, Palette::CARD, Palette::CARD_SHADE, 64.0f, 18.0f)->raycastTarget = false;
    // The screen and the stats panel share this one object: the screen holds it as its list, and
    // the panel is a component on it.
    screen->list = card;
    auto* stats = card->AddComponent<UI::ProfileStatsPanel>();

    engine::GameObject* avatar = UiKit::Element("Avatar", card, {0.0f, 545.0f}, {180.0f, 180.0f});
    UiKit::Circle(avatar, Palette::ORANGE)->raycastTarget = false;
    UiKit::Icon(UiKit::Element("Icon", avatar, {0.0f, 0.0f}, {110.0f, 110.0f}), "person");
    stats->playerNameLabel =
        UiKit::Label("PlayerName", card, "", 72, Palette::INK, {0.0f, 395.0f}, {820.0f, 100.0f});

    stats->levelsClearedLabel =
        StatRow(card, "LevelsCleared", 240.0f, "check", Palette::GREEN, "Levels cleared");
    stats->currentMapLabel = StatRow(card, "CurrentMap", 75.0f, "home", Palette::BLUE, "Playing on");
    // Smaller than StatRow's 60, so a longer text fits the same 335-wide box.
    stats->currentMapLabel->fontSize = 42;
    stats->mapProgressLabel = StatRow(card, "MapProgress", -90.0f, "star", Palette::GOLD, "Map progress");
    stats->coinsEarnedLabel = StatRow(card, "CoinsEarned", -255.0f, "coin", Palette::ORANGE, "Coins won");
    stats->bonusCoinsLabel = StatRow(card, "BonusCoins", -420.0f, "gift", Palette::PINK, "Bonus coins");
    // The last row's lower edge lies at -585 - 75 = -660, inside the card's edge at -690. Another
    // row at the same step would fall outside, so the card would have to grow.
    stats->coinsLabel = StatRow(card, "Coins", -585.0f, "coin", Palette::GOLD_LIP, "Coins");
    return screen;
}

}  // namespace Stackfall
