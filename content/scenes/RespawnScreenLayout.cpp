/*
 * Builds the respawn offer below the gameplay root: a veil, the headline, the level tag, the
 * countdown card and three buttons. Build attaches the screen component first, because the sound,
 * label and bar are stored in its fields and the buttons are bound to its methods. The countdown
 * itself does not run here; the bar is handed over empty for the screen to fill.
 */
#include "content/scenes/RespawnScreenLayout.h"

#include "content/scenes/ButtonWiring.h"
#include "content/scenes/MatchScreenParts.h"
#include "content/templates/UiKit.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/app/RespawnScreen.h"

namespace Stackfall {
namespace {

using engine::GameObject;
using Palette = UiKit::Palette;
using UI::RespawnScreen;

// Half of the height is also the track's corner radius, 28, which makes its ends fully round at
// whatever height is set here.
constexpr engine::Vector2 BAR_SIZE = {760.0f, 56.0f};

// A track that fills from the left as the offer runs out.
engine::Image* BuildCountDownBar(GameObject* parent) {
    GameObject* card = UiKit::Element("CountDown", parent, {0.0f, 120.0f}, {900.0f, 300.0f});
    UiKit::Card(card, Palette::CARD, Palette::CARD_SHADE, 56.0f, 16.0f)->raycastTarget = false;
    UiKit::Label("Caption", card, "Jump back in before time runs out!", 44, Palette::INK, {0.0f, 70.0f},
                 {840.0f, 70.0f});
    GameObject* track = UiKit::Element("Track", card, {0.0f, -40.0f}, BAR_SIZE);
    UiKit::Paint(track, Palette::CARD_SHADE, BAR_SIZE.y * 0.5f)->raycastTarget = false;
    // The fill stretches over the whole track and never changes size: progress is shown by how
    // much of the image is drawn. An amount of 0.25 would show the left 190 of the 760 units.
    engine::Image* fill = UiKit::Paint(UiKit::Fill("Fill", track), Palette::PINK, 0.0f);
    fill->raycastTarget = false;
    fill->type = engine::Image::Type::Filled;
    fill->fillMethod = engine::Image::FillMethod::Horizontal;
    // For a horizontal fill, origin 0 is the left edge; 1 would make the bar grow from the right.
    fill->fillOrigin = 0;
    // Starts empty, so no full bar is seen before the first update.
    fill->SetFillAmount(0.0f);
    return fill;
}

}  // namespace

RespawnScreen* RespawnScreenLayout::Build(GameObject* gameplayRoot) {
    GameObject* go = MatchScreenParts::Screen("RespawnScreen", gameplayRoot);
    auto* screen = go->AddComponent<RespawnScreen>();
    // The sound is made here and kept by the screen, which decides when to play it.
    screen->lossSound = MatchScreenParts::Jingle("KnockedOut", {7, 2, -5}, 0.15f);
    MatchScreenParts::Veil(go, 0.6f);

    UiKit::Headline("Title", go, "WIPED OUT!", 160, {0.0f, 620.0f}, {1040.0f, 220.0f});
    screen->levelLabel = MatchScreenParts::LevelTag(go, {0.0f, 470.0f});
    screen->countDownBar = BuildCountDownBar(go);

    engine::Button* respawn = MatchScreenParts::VideoButton("RespawnButton", go, "RESPAWN", {0.0f, -200.0f},
                                                            {720.0f, 200.0f}, Palette::GREEN, Palette::GREEN_LIP, 84);
    ButtonWiring::OnClick(respawn, screen, &RespawnScreen::OnRespawnPressed);
    engine::Button* decline = UiKit::PillButton("NoThanksButton", go, "No thanks", {0.0f, -430.0f},
                                                {480.0f, 130.0f}, Palette::LOCKED, Palette::LOCKED_LIP, 54);
    // Declining is bound to the retry handler, so "No thanks" is a choice of its own, apart from
    // the exit button below that leads back to the map.
    ButtonWiring::OnClick(decline, screen, &RespawnScreen::OnRetryPressed);
    engine::Button* exit = UiKit::RoundButton("ExitButton", go, "home", "MAP", {0.0f, -660.0f}, 140.0f,
                                              Palette::PINK, Palette::PINK_LIP);
    ButtonWiring::OnClick(exit, screen, &RespawnScreen::OnExitPressed);
    return screen;
}

}  // namespace Stackfall
