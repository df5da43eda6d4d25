/*
 * Builds the loss screen under the gameplay root and returns its LossScreen component. The object
 * comes from MatchScreenParts::Screen and so starts inactive. The component is added first because
 * the three buttons are wired to its handlers, and the veil comes before the other children so
 * that they draw over it. The level label and the sound are left on the component for it to use
 * when the screen shows.
 */
#include "content/scenes/LossScreenLayout.h"

#include "content/scenes/ButtonWiring.h"
#include "content/scenes/MatchScreenParts.h"
#include "content/templates/UiKit.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/DefaultButton.h"
#include "engine/ui/Image.h"
#include "game/app/LossScreen.h"

namespace Stackfall {
namespace {

using engine::GameObject;
using Palette = UiKit::Palette;
using UI::LossScreen;

// A toppled stack of bricks: the race went to somebody else.
void BuildFallenStack(GameObject* parent) {
    // The three arrays are read with the same index, so a further brick needs an entry in each of
    // them and a higher loop limit.
    const engine::Color colours[] = {{0.95f, 0.26f, 0.30f}, {0.26f, 0.55f, 1.0f}, {1.0f, 0.84f, 0.10f}};
    const engine::Vector2 places[] = {{-150.0f, -60.0f}, {120.0f, -70.0f}, {-10.0f, 20.0f}};
    const float turns[] = {-14.0f, 22.0f, -4.0f};
    GameObject* pile = UiKit::Element("FallenStack", parent, {0.0f, 130.0f}, {600.0f, 300.0f});
    for (int i = 0; i < 3; ++i) {
        GameObject* brick = UiKit::Element("Brick", pile, places[i], {260.0f, 70.0f});
        // The turn is about z, in degrees, so the brick tilts within the screen's plane: the
        // second one sits at (120, -70), turned by 22.
        brick->transform()->SetLocalEulerAngles({0.0f, 0.0f, turns[i]});
        engine::Color edge = colours[i] * 0.72f;
        edge.a = 1.0f;
        UiKit::Card(brick, colours[i], edge, 18.0f, 12.0f)->raycastTarget = false;
    }
}

}  // namespace

LossScreen* LossScreenLayout::Build(GameObject* gameplayRoot) {
    GameObject* go = MatchScreenParts::Screen("LossScreen", gameplayRoot);
    auto* screen = go->AddComponent<LossScreen>();
    // Four falling notes, from 3 semitones above A4 (about 523 Hz) down to 9 below it (about 262
    // Hz), an octave in all. With a step of 0.18 the clip lasts 4 * 0.18 + 0.45 = 1.17 seconds.
    screen->lossSound = MatchScreenParts::Jingle("Loss", {3, 0, -4, -9}, 0.18f);
    MatchScreenParts::Veil(go, 0.6f);

    UiKit::Headline("Title", go, "SO CLOSE!", 160, {0.0f, 620.0f}, {1040.0f, 220.0f});
    // The tag is built with empty text; the component receives the label to write the level into.
    screen->levelLabel = MatchScreenParts::LevelTag(go, {0.0f, 470.0f});
    BuildFallenStack(go);
    UiKit::Label("Message", go, "Somebody else reached the top first.", 46, {1.0f, 1.0f, 1.0f, 0.85f},
                 {0.0f, -70.0f}, {1000.0f, 70.0f});

    engine::Button* retry = UiKit::PillButton("RetryButton", go, "RETRY", {0.0f, -260.0f}, {640.0f, 200.0f},
                                              Palette::GREEN, Palette::GREEN_LIP, 96);
    ButtonWiring::OnClick(retry, screen, &LossScreen::OnRetryPressed);
    // The marker goes on retry alone, so the screen has a single default button.
    retry->gameObject()->AddComponent<engine::DefaultButton>();
    engine::Button* skip = MatchScreenParts::VideoButton("SkipButton", go, "SKIP LEVEL", {0.0f, -490.0f},
                                                         {640.0f, 170.0f}, Palette::ORANGE, Palette::ORANGE_LIP);
    ButtonWiring::OnClick(skip, screen, &LossScreen::OnSkipLevelPressed);
    engine::Button* exit = UiKit::RoundButton("ExitButton", go, "home", "MAP", {0.0f, -720.0f}, 140.0f,
                                              Palette::PINK, Palette::PINK_LIP);
    ButtonWiring::OnClick(exit, screen, &LossScreen::OnExitPressed);
    return screen;
}

}  // namespace Stackfall
