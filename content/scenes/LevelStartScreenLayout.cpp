/*
 * Builds the screen shown before a race: a veil that is itself the start button, the level's
 * caption and a back button in the top bar. The two buttons report to the screen component, which
 * is therefore added before they are wired. The component also receives the fader and the caption
 * label.
 */
#include "content/scenes/LevelStartScreenLayout.h"

#include "content/scenes/ButtonWiring.h"
#include "content/scenes/MatchScreenParts.h"
#include "content/templates/UiKit.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/tweening/CanvasGroupTweener.h"
#include "game/app/LevelStartScreen.h"

namespace Stackfall {
namespace {

using Palette = UiKit::Palette;
using UI::LevelStartScreen;

constexpr float FADE_OUT = 0.35f;

// The whole veil is the button: a tap anywhere but the back button starts the race.
engine::Button* BuildStartButton(engine::GameObject* screen) {
    engine::GameObject* go = UiKit::Fill("StartButton", screen);
    engine::Image* veil = UiKit::Paint(go, {0.08f, 0.07f, 0.25f, 0.45f}, 0.0f);
    auto* button = go->AddComponent<engine::Button>();
    // The veil is both the press area and the graphic that darkens while pressed.
    button->targetGraphic = veil;
    button->pressedColor = {0.9f, 0.9f, 0.9f, 1.0f};

    engine::GameObject* ring = UiKit::Element("Ring", go, {0.0f, -40.0f}, {300.0f, 300.0f});
    // Ring, disc and hint card ignore raycasts, so taps on them fall through to the veil.
    UiKit::Circle(ring, {1.0f, 1.0f, 1.0f, 0.22f})->raycastTarget = false;
    engine::GameObject* disc = UiKit::Element("Disc", ring, {0.0f, 0.0f}, {220.0f, 220.0f});
    UiKit::Circle(disc, Palette::GREEN)->raycastTarget = false;
    UiKit::Icon(UiKit::Element("Icon", disc, {8.0f, 0.0f}, {110.0f, 110.0f}), "play");

    UiKit::Headline("TapToStart", go, "TAP TO START", 120, {0.0f, -330.0f}, {1040.0f, 170.0f});
    engine::GameObject* hint = UiKit::Element("Hint", go, {0.0f, -640.0f}, {900.0f, 200.0f});
    UiKit::Card(hint, {1.0f, 1.0f, 1.0f, 0.92f}, {0.0f, 0.0f, 0.0f, 0.18f}, 48.0f, 10.0f)->raycastTarget = false;
    // The label is smaller than its card, leaving margins of 30 at the sides and 10 above and
    // below.
    UiKit::Label("Text", hint, "Pick up bricks of your colour,\nbuild the bridge, reach the top first!", 40,
                 Palette::INK, {0.0f, 0.0f}, {840.0f, 180.0f});
    return button;
}

}  // namespace

LevelStartScreen* LevelStartScreenLayout::Build(engine::GameObject* gameplayRoot) {
    engine::GameObject* go = MatchScreenParts::Screen("LevelStartScreen", gameplayRoot);
    auto* screen = go->AddComponent<LevelStartScreen>();
    // The fader sits on the screen's root, so the veil, texts and buttons fade together.
    screen->bgTweener = MatchScreenParts::Fader(go, FADE_OUT);

    // Built before the top bar, so the back button lies over the veil and gets its own presses
    // instead of starting the race.
    engine::Button* start = BuildStartButton(go);
    ButtonWiring::OnClick(start, screen, &LevelStartScreen::OnStartMatchPressed);
    // The tag spans 400 to 690 in height, enough to back both the caption, at 460 to 660, and the
    // "GET READY" line, at 410 to 490.
    engine::GameObject* tag = UiKit::Element("CaptionTag", go, {0.0f, 545.0f}, {680.0f, 290.0f});
    UiKit::Paint(tag, {0.10f, 0.08f, 0.30f, 0.55f}, 80.0f)->raycastTarget = false;
    // Empty until the screen writes the level's caption: the headline's shadow would keep a stale text.
    screen->levelLabel = UiKit::Headline("LevelCaption", go, "", 150, {0.0f, 560.0f}, {1000.0f, 200.0f});
    UiKit::Label("Ready", go, "GET READY", 54, {1.0f, 1.0f, 1.0f, 0.85f}, {0.0f, 450.0f}, {1000.0f, 80.0f});

    engine::GameObject* top = UiKit::Anchored("TopBar", go, {0.5f, 1.0f}, {0.0f, -30.0f}, {1040.0f, 160.0f});
    engine::Button* back = UiKit::RoundButton("BackButton", top, "back", "", {-440.0f, 0.0f}, 130.0f,
                                              Palette::PINK, Palette::PINK_LIP);
    ButtonWiring::OnClick(back, screen, &LevelStartScreen::OnBackPressed);
    return screen;
}

}  // namespace Stackfall
