/*
 * Builds the loading screen's object tree under the canvas once and returns the LevelLoader that
 * drives it. Build makes a full-size panel that starts inactive, then hangs the caption, level
 * number, bricks and bar on it. The parts that change during a load are handed to the loader
 * through its fields: the fade, the level label, the bar's fill and the progress label. The
 * caption and the bricks stay as built, so the loader gets no pointer to them.
 */
#include "content/scenes/LoadingScreenLayout.h"

#include <string>

#include "content/templates/UiKit.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/tweening/GraphicColorTweener.h"
#include "game/app/LevelLoader.h"

namespace Stackfall {
namespace {

using engine::Vector2;
using Palette = UiKit::Palette;

constexpr Vector2 BAR_SIZE = {760.0f, 64.0f};
constexpr float BAR_INSET = 10.0f;

// Returns the inner fill rather than the track, because the fill is the part whose amount changes
// as the load goes on.
engine::Image* BuildProgressBar(engine::GameObject* parent) {
    engine::GameObject* track = UiKit::Element("ProgressBar", parent, {0.0f, -180.0f}, BAR_SIZE);
    UiKit::Card(track, {1.0f, 1.0f, 1.0f, 0.25f}, {0.0f, 0.0f, 0.0f, 0.15f}, BAR_SIZE.y / 2.0f, 8.0f)
        ->raycastTarget = false;
    // The inset is taken off both sides: 760 - 2 * 10 = 740 wide and 64 - 2 * 10 = 44 high, which
    // leaves a rim of 10 around the fill. Its corner radius is half its own height, 22, against 32
    // for the track, so both have round ends.
    engine::GameObject* fillObject =
        UiKit::Element("Fill", track, {0.0f, 0.0f}, {BAR_SIZE.x - 2 * BAR_INSET, BAR_SIZE.y - 2 * BAR_INSET});
    engine::Image* fill = UiKit::Paint(fillObject, Palette::GOLD, (BAR_SIZE.y - 2 * BAR_INSET) / 2.0f);
    fill->raycastTarget = false;
    fill->type = engine::Image::Type::Filled;
    fill->fillMethod = engine::Image::FillMethod::Horizontal;
    fill->fillOrigin = 0;
    // The bar starts empty; at an amount of 0.5 it would show 370 of its 740 units.
    fill->SetFillAmount(0.0f);
    return fill;
}

// Bricks of the faction colours waiting to be stacked, to say what is coming.
void BuildBricks(engine::GameObject* parent) {
    const engine::Color colours[] = {
        {0.95f, 0.26f, 0.30f}, {0.26f, 0.55f, 1.0f}, {0.30f, 0.82f, 0.38f}, {1.0f, 0.84f, 0.10f}};
    for (int i = 0; i < 4; ++i) {
        // Centres fall at -270, -90, 90 and 270, so the row is centred and bricks 150 wide stand
        // 30 apart. A change in the number of bricks needs a new start value as well.
        engine::GameObject* brick = UiKit::Element("Brick" + std::to_string(i), parent,
                                                   {-270.0f + 180.0f * i, 120.0f}, {150.0f, 64.0f});
        // The edge is the face colour darkened to 72%. Alpha is then set back to 1, so the scaling
        // cannot leave the edge see-through.
        engine::Color edge = colours[i] * 0.72f;
        edge.a = 1.0f;
        UiKit::Card(brick, colours[i], edge, 16.0f, 10.0f)->raycastTarget = false;
    }
}

}  // namespace

LevelLoader* LoadingScreenLayout::Build(engine::GameObject* canvas) {
    engine::GameObject* go = UiKit::Fill("LevelLoader", canvas);
    go->SetActive(false);
    // The panel takes every press, so the screen it covers cannot be used while the level loads.
    engine::Image* panel = UiKit::Paint(go, Palette::SKY_TOP, 0.0f);
    auto* loader = go->AddComponent<LevelLoader>();
    auto* fade = go->AddComponent<OrvexGameUtils::GraphicColorTweener>();
    fade->targetGraphic = panel;
    loader->alphaTweener = fade;
    // The panel's content is drawn from the start; a short fade keeps it from floating over the map.
    loader->fadeInDuration = 0.12f;

    UiKit::Label("Caption", go, "GET READY", 52, {1.0f, 1.0f, 1.0f, 0.8f}, {0.0f, 460.0f}, {900.0f, 80.0f});
    loader->levelLabel = UiKit::Label("LevelLabel", go, "", 150, Palette::WHITE, {0.0f, 330.0f}, {1000.0f, 200.0f});
    BuildBricks(go);
    loader->progressBar = BuildProgressBar(go);
    loader->loadProgresLabel =
        UiKit::Label("ProgressLabel", go, "", 60, Palette::WHITE, {0.0f, -290.0f}, {900.0f, 90.0f});
    return loader;
}

}  // namespace Stackfall
