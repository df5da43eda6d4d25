/*
 * Builds a map's picture and its thumbnail out of UiKit parts, each as an inactive object. Publish
 * only hands closures to the resource registry, so the building happens when the registry runs
 * them, not when a map is published. Build lays down the card, scenery, title ribbon, dotted path,
 * markers and highlight in turn under one root, and stores the highlight in the root's MapUI. Path
 * and markers keep no common list of positions: both ask MarkerPosition, and they line up only
 * while they pass it the same count. Picture and thumbnail match because both take their theme
 * from the map index.
 */
#include "content/templates/MapPictureTemplate.h"

#include <algorithm>
#include <cmath>

#include "content/templates/UiKit.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/services/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/DefaultButton.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/app/BounceOnPress.h"
#include "game/app/MapLevelMarker.h"
#include "game/app/MapUI.h"
#include "game/data/MapDefinition.h"

namespace Stackfall {
namespace {

using engine::Color;
using engine::Vector2;
using Palette = UiKit::Palette;

// Diameter of a level disc. BuildPath subtracts it too, so that dots start at a disc's rim; both
// follow when it changes.
constexpr float MARKER_SIZE = 150.0f;
constexpr float PATH_WIDTH = 620.0f;
constexpr float PATH_SWAY = 280.0f;
constexpr float PATH_BOTTOM = -560.0f;
constexpr float PATH_TOP = 380.0f;
// The smallest climb between rows that MarkerPosition accepts before it folds the path into
// columns. It leaves 25 units between two discs that stand directly above each other.
constexpr float MIN_ROW_STEP = 175.0f;
constexpr int MAX_COLUMNS = 4;
constexpr float DOT_SPACING = 58.0f;

// Each row gives ground, edge, scenery and ribbon, in the order in which Theme declares them.
const MapPictureTemplate::Theme THEMES[] = {
    // Meadow, desert, glacier, volcano, candy land.
    {{0.47f, 0.80f, 0.36f}, {0.28f, 0.58f, 0.22f}, {0.30f, 0.62f, 0.26f}, {0.20f, 0.48f, 0.18f}},
    {{0.99f, 0.80f, 0.46f}, {0.84f, 0.58f, 0.26f}, {0.93f, 0.62f, 0.30f}, {0.76f, 0.45f, 0.16f}},
    {{0.64f, 0.86f, 1.00f}, {0.36f, 0.62f, 0.88f}, {0.92f, 0.97f, 1.00f}, {0.22f, 0.48f, 0.80f}},
    {{0.95f, 0.47f, 0.36f}, {0.70f, 0.25f, 0.20f}, {0.55f, 0.20f, 0.20f}, {0.52f, 0.14f, 0.14f}},
    {{1.00f, 0.66f, 0.82f}, {0.86f, 0.40f, 0.62f}, {1.00f, 0.90f, 0.96f}, {0.72f, 0.26f, 0.52f}},
};
// Taken from the array, so a new row joins the rotation in ThemeFor without another edit.
constexpr int THEME_COUNT = sizeof(THEMES) / sizeof(THEMES[0]);

engine::GameObject* InactiveRoot(const std::string& name) {
    engine::GameObject* root = engine::GameObject::Create(name);
    // Inactive from the start, so that nothing in the template wakes before it is copied.
    root->SetActive(false);
    return root;
}

}  // namespace

// Wraps the index in both directions. The second modulo is needed because % keeps the sign in C++:
// index 5 gives 0, and index -1 gives -1, then 4, the last theme, where a single % would read
// before the array.
const MapPictureTemplate::Theme& MapPictureTemplate::ThemeFor(int mapIndex) {
    return THEMES[((mapIndex % THEME_COUNT) + THEME_COUNT) % THEME_COUNT];
}

// Works from index and count alone, with y measured upward from the picture's centre. The span is
// 940, so up to six levels get a row each (940 / 5 = 188), while seven would leave 156.7 and fold
// into columns.
Vector2 MapPictureTemplate::MarkerPosition(int index, int count) {
    const float span = PATH_TOP - PATH_BOTTOM;
    // A lone marker stands at the bottom centre. The early return also keeps count - 1 from being
    // zero in the division below.
    if (count <= 1) return {0.0f, PATH_BOTTOM};
    const float step = span / static_cast<float>(count - 1);
    // The sine takes radians, so x starts at 0, then goes to about 256, 209 and -85 for the first
    // four markers. It stays within PATH_SWAY for any index.
    if (step >= MIN_ROW_STEP) {
        // One marker a row, swaying left and right as the path climbs.
        return {PATH_SWAY * std::sin(static_cast<float>(index) * 1.15f),
                PATH_BOTTOM + step * static_cast<float>(index)};
    }
    // Too many for one a row: a path that winds back and forth across a few columns.
    const int maxRows = static_cast<int>(span / MIN_ROW_STEP) + 1;
    // Rounds count / maxRows up, with maxRows being 6 here. Ten levels give 2 columns and twenty
    // give 4. The lower bound of 2 also keeps columns - 1, the divisor for x, above zero. Past 24
    // levels the upper bound holds the columns at 4, so the rows move closer together than
    // MIN_ROW_STEP.
    const int columns = std::clamp((count + maxRows - 1) / maxRows, 2, MAX_COLUMNS);
    const int rows = (count + columns - 1) / columns;
    // Spreads the rows over the full span again, so the last row always ends at PATH_TOP. Ten
    // levels in 2 columns make 5 rows with a gap of 235.
    const float gap = rows > 1 ? span / static_cast<float>(rows - 1) : 0.0f;
    const int row = index / columns;
    int column = index % columns;
    // Odd rows run backwards, so the path turns straight up at the end of a row instead of
    // crossing the picture. With 2 columns, index 1 sits at x = 310, and index 2 is mirrored from
    // column 0 to column 1, right above it.
    if (row % 2 == 1) column = columns - 1 - column;
    const float x =
        -PATH_WIDTH * 0.5f + PATH_WIDTH * static_cast<float>(column) / static_cast<float>(columns - 1);
    return {x, PATH_BOTTOM + gap * static_cast<float>(row)};
}

engine::GameObject* MapPictureTemplate::Build(const std::string& displayName, int levelCount, int mapIndex) {
    const Theme& theme = ThemeFor(mapIndex);
    engine::GameObject* root = InactiveRoot("Map-" + displayName);
    UiKit::RectOf(root)->SetSizeDelta(SIZE);
    auto* mapUi = root->AddComponent<UI::MapUI>();

    engine::GameObject* card = UiKit::Fill("Card", root);
    UiKit::Card(card, theme.ground, theme.edge, 70.0f, 22.0f)->raycastTarget = false;
    BuildScenery(root, theme, mapIndex);

    engine::GameObject* ribbon =
        UiKit::Anchored("Ribbon", root, {0.5f, 1.0f}, {0.0f, -36.0f}, {760.0f, 170.0f});
    UiKit::Card(ribbon, theme.ribbon, {0.0f, 0.0f, 0.0f, 0.25f}, 50.0f, 12.0f)->raycastTarget = false;
    UiKit::Label("MapNumber", ribbon, "MAP " + std::to_string(mapIndex + 1), 38, {1.0f, 1.0f, 1.0f, 0.8f},
                 {0.0f, 44.0f}, {700.0f, 50.0f});
    UiKit::Label("MapName", ribbon, displayName, 74, Palette::WHITE, {0.0f, -18.0f}, {720.0f, 90.0f});

    const int count = levelCount;
    BuildPath(root, count);
    engine::GameObject* markers = UiKit::Fill("Markers", root);
    // The index passed on counts from zero; BuildMarker adds one for what the player reads.
    for (int i = 0; i < count; ++i) BuildMarker(markers, i, MarkerPosition(i, count));
    mapUi->curLevelHighlight = BuildHighlight(root);
    return root;
}

void MapPictureTemplate::BuildScenery(engine::GameObject* root, const Theme& theme, int mapIndex) {
    engine::GameObject* scenery = UiKit::Fill("Scenery", root);
    // Round blobs along the sides: bushes, dunes, ice floes, rocks, sweets, by theme.
    // Kept to the sides and below the title, clear of the path.
    const Vector2 spots[] = {{-430.0f, -420.0f}, {430.0f, -260.0f}, {-430.0f, 60.0f},   {430.0f, 180.0f},
                             {-420.0f, 400.0f},  {425.0f, -600.0f}, {-300.0f, -620.0f}, {420.0f, 420.0f}};
    for (int i = 0; i < 8; ++i) {
        // Varies the size without randomness, so a map looks the same each time it is built. The
        // remainder picks 60, 76, 92 or 108: on map 0, blob 0 gets 60 and blob 1 gets 108, since 7
        // % 4 is 3.
        const float size = 60.0f + 16.0f * static_cast<float>((i * 7 + mapIndex * 3) % 4);
        engine::GameObject* blob =
            UiKit::Element("Blob" + std::to_string(i), scenery, spots[i], {size, size});
        UiKit::Circle(blob, theme.scenery)->raycastTarget = false;
        engine::GameObject* shine =
            UiKit::Element("Shine", blob, {-size * 0.18f, size * 0.18f}, {size * 0.35f, size * 0.35f});
        UiKit::Circle(shine, {1.0f, 1.0f, 1.0f, 0.25f})->raycastTarget = false;
    }
}

void MapPictureTemplate::BuildPath(engine::GameObject* root, int count) {
    engine::GameObject* path = UiKit::Fill("Path", root);
    // Written as i + 1 < count so that zero or one level makes no pass and leaves the path empty.
    for (int i = 0; i + 1 < count; ++i) {
        const Vector2 from = MarkerPosition(i, count);
        const Vector2 to = MarkerPosition(i + 1, count);
        // Dots in the open stretch between the two discs.
        const float open = (to - from).magnitude() - MARKER_SIZE;
        // At least one dot joins two discs, even when the gap is shorter than the spacing. Four
        // columns lie 206.7 apart, which leaves 56.7 open and would otherwise round down to none.
        const int dots = std::max(1, static_cast<int>(open / DOT_SPACING));
        for (int d = 1; d <= dots; ++d) {
            // Skips the first disc's radius, then divides the open stretch into dots + 1 equal
            // parts, so no dot touches a rim. For discs 620 apart, 470 is open and holds 8 dots;
            // the first lies 75 + 52.2 along, at t = 0.205.
            const float t =
                (MARKER_SIZE * 0.5f + open * static_cast<float>(d) / (dots + 1)) / (to - from).magnitude();
            engine::GameObject* dot = UiKit::Element("Dot", path, from + (to - from) * t, {30.0f, 30.0f});
            UiKit::Circle(dot, {1.0f, 1.0f, 1.0f, 0.75f})->raycastTarget = false;
        }
    }
}

void MapPictureTemplate::BuildMarker(engine::GameObject* markers, int index, Vector2 position) {
    engine::GameObject* go =
        UiKit::Element("Level-" + std::to_string(index + 1), markers, position, {MARKER_SIZE, MARKER_SIZE});
    // The whole disc takes the press; the visible discs below only draw.
    UiKit::Circle(go, Color::clear());
    auto* marker = go->AddComponent<UI::MapLevelMarker>();
    // Zero-based, unlike the object's name and the label, which show index + 1.
    marker->mapLevelId = index;
    marker->button = go->AddComponent<engine::Button>();
    go->AddComponent<UI::BounceOnPress>();

    engine::GameObject* shadow = UiKit::Element("Shadow", go, {0.0f, -12.0f}, {MARKER_SIZE, MARKER_SIZE});
    UiKit::Circle(shadow, {0.05f, 0.05f, 0.2f, 0.28f})->raycastTarget = false;

    engine::GameObject* completed = UiKit::Element("Completed", go, {0.0f, 0.0f}, {MARKER_SIZE, MARKER_SIZE});
    UiKit::Circle(completed, Palette::GOLD_LIP)->raycastTarget = false;
    engine::GameObject* completedFace = UiKit::Element("Face", completed, {0.0f, 6.0f}, {132.0f, 132.0f});
    UiKit::Circle(completedFace, Palette::GOLD)->raycastTarget = false;
    engine::GameObject* star = UiKit::Element("Star", completed, {52.0f, 52.0f}, {64.0f, 64.0f});
    UiKit::Icon(star, "star", Palette::WHITE);

    engine::GameObject* current =
        UiKit::Element("Current", go, {0.0f, 0.0f}, {MARKER_SIZE + 24.0f, MARKER_SIZE + 24.0f});
    UiKit::Circle(current, Palette::WHITE)->raycastTarget = false;
    engine::GameObject* currentFace =
        UiKit::Element("Face", current, {0.0f, 0.0f}, {MARKER_SIZE, MARKER_SIZE});
    UiKit::Circle(currentFace, Palette::ORANGE)->raycastTarget = false;
    // Ties the default button to the Current disc, so it follows the marker's state without code
    // of its own here.
    go->AddComponent<engine::DefaultButton>()->whileShown = current;

    engine::GameObject* locked = UiKit::Element("Locked", go, {0.0f, 0.0f}, {MARKER_SIZE, MARKER_SIZE});
    UiKit::Circle(locked, Palette::LOCKED)->raycastTarget = false;
    engine::GameObject* lockIcon = UiKit::Element("Lock", locked, {0.0f, 0.0f}, {70.0f, 70.0f});
    UiKit::Icon(lockIcon, "lock", Palette::WHITE);

    // The three state discs are built side by side with none hidden here. The marker gets them as
    // references, and choosing between them is left to it.
    marker->bgCompleted = completed;
    marker->bgCurrent = current;
    marker->bgLocked = locked;
    marker->idLabel = UiKit::Label("Id", go, std::to_string(index + 1), 64, Palette::WHITE, {0.0f, 4.0f},
                                   {MARKER_SIZE, 90.0f});
}

// The pin and tip are offset from the highlight's own origin, so placing that origin on a marker's
// centre puts them above the disc. The tip's lower edge is at 81, just past the marker's radius of
// 75.
engine::GameObject* MapPictureTemplate::BuildHighlight(engine::GameObject* root) {
    engine::GameObject* highlight =
        UiKit::Element("CurrentLevelHighlight", root, {0.0f, 0.0f}, {10.0f, 10.0f});
    engine::GameObject* pin = UiKit::Element("Pin", highlight, {0.0f, 138.0f}, {190.0f, 78.0f});
    UiKit::Card(pin, Palette::PINK, Palette::PINK_LIP, 39.0f, 8.0f)->raycastTarget = false;
    UiKit::Label("Label", pin, "PLAY", 42, Palette::WHITE, {0.0f, 2.0f}, {190.0f, 70.0f});
    engine::GameObject* tip = UiKit::Element("Tip", highlight, {0.0f, 96.0f}, {30.0f, 30.0f});
    UiKit::Circle(tip, Palette::PINK_LIP)->raycastTarget = false;
    return highlight;
}

engine::GameObject* MapPictureTemplate::BuildThumbnail(int mapIndex) {
    const Theme& theme = ThemeFor(mapIndex);
    engine::GameObject* holder = InactiveRoot("MapThumbnail-" + std::to_string(mapIndex + 1));
    auto sprite = engine::Sprite::RoundedBox("MapThumbnail", {200.0f, 200.0f}, 40.0f);
    sprite->tint = theme.ground;
    holder->AddComponent<engine::Image>()->sprite = sprite;
    return holder;
}

void MapPictureTemplate::Publish(const MapDefinition& map, int mapIndex) {
    // The builders keep copies of what they need: the registry outlives any one database.
    if (!map.mapPrefab.empty()) {
        // Name and count are captured by value, so a later change to the map shows only after
        // another Publish. An empty path means the map names no such resource, and nothing is
        // registered for it.
        engine::Resources::Register(map.mapPrefab, [name = map.displayName, count = map.levelCount(),
                                                    mapIndex] { return Build(name, count, mapIndex); });
    }
    if (!map.sprite.empty()) {
        engine::Resources::Register(map.sprite, [mapIndex] { return BuildThumbnail(mapIndex); });
    }
}

}  // namespace Stackfall
