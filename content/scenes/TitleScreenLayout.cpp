/*
 * Builds the title screen as a tree of UI elements and returns its controller. Build adds the
 * controller before the widgets, so that each click can be bound to it as soon as its button
 * exists. The name field and the play button are also stored in the controller's fields, while the
 * help button and the coin bar reach it through their clicks alone. The tree is still inactive
 * when it is returned, so the caller has to switch it on.
 */
#include "content/scenes/TitleScreenLayout.h"

#include <string>

#include "content/scenes/ButtonWiring.h"
#include "content/scenes/ShopScreenLayout.h"
#include "content/templates/UiKit.h"
#include "engine/ui/DefaultButton.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/app/TitleScreen.h"

namespace Stackfall {
namespace {

using engine::Color;
using engine::Vector2;
using Palette = UiKit::Palette;

// Bricks of the first four faction colours, stacked a little askew like a racer's load.
void BuildBrickStack(engine::GameObject* parent) {
    const Color colours[] = {
        {0.95f, 0.26f, 0.30f}, {0.26f, 0.55f, 1.0f}, {0.30f, 0.82f, 0.38f}, {1.0f, 0.84f, 0.10f}};
    // The stack is a parent of its own, so the bricks' positions count from its centre and the
    // whole load moves by changing this one line.
    engine::GameObject* stack = UiKit::Element("BrickStack", parent, {0.0f, 250.0f}, {420.0f, 400.0f});
    for (int i = 0; i < 4; ++i) {
        // Even bricks shift 18 units left and odd ones 18 right. The rows are 80 apart and a brick
        // is 72 high, which leaves a gap of 8: the centres lie at -120, -40, 40 and 120.
        const float sway = (i % 2 == 0 ? -1.0f : 1.0f) * 18.0f;
        engine::GameObject* brick =
            UiKit::Element("Brick" + std::to_string(i), stack, {sway, -120.0f + 80.0f * i}, {300.0f, 72.0f});
        // The darker edge is set back to full alpha so that scaling the colour cannot leave it
        // translucent.
        Color edge = colours[i] * 0.72f;
        edge.a = 1.0f;
        UiKit::Card(brick, colours[i], edge, 18.0f, 12.0f)->raycastTarget = false;
    }
}

// Returns the field rather than the card, because the screen reads the typed name from it.
engine::InputField* BuildNameCard(engine::GameObject* parent) {
    engine::GameObject* card = UiKit::Element("NameCard", parent, {0.0f, -190.0f}, {860.0f, 330.0f});
    UiKit::Card(card, Palette::CARD, Palette::CARD_SHADE, 56.0f, 16.0f)->raycastTarget = false;
    UiKit::Label("Caption", card, "YOUR NAME", 44, Palette::INK_SOFT, {0.0f, 100.0f}, {760.0f, 60.0f});

    engine::GameObject* fieldObject =
        UiKit::Element("PlayerNameField", card, {0.0f, -30.0f}, {760.0f, 140.0f});
    UiKit::Paint(fieldObject, {0.92f, 0.94f, 1.0f}, 40.0f);
    auto* field = fieldObject->AddComponent<engine::InputField>();
    field->characterLimit = 16;
    // The field shows its text through these two labels, so both have to be assigned. They share
    // one box, 30 units in from each side of the field.
    field->textComponent =
        UiKit::Label("Text", fieldObject, "", 66, Palette::INK, {0.0f, 0.0f}, {700.0f, 120.0f});
    field->placeholder =
        UiKit::Label("Placeholder", fieldObject, "Tap to type", 56, {0.6f, 0.62f, 0.75f}, {0.0f, 0.0f},
                     {700.0f, 120.0f}, engine::TextAnchor::MiddleCenter, false);
    return field;
}

}  // namespace

UI::TitleScreen* TitleScreenLayout::Build(engine::GameObject* parent) {
    engine::GameObject* go = UiKit::Fill("TitleScreen", parent);
    // Switched off before the controller is added, so the screen is not live while its fields are
    // still empty.
    go->SetActive(false);
    auto* screen = go->AddComponent<UI::TitleScreen>();

    BuildBrickStack(go);
    UiKit::Headline("Logo", go, "STACKFALL", 150, {0.0f, 640.0f}, {1000.0f, 200.0f});
    UiKit::Label("Tagline", go, "Stack bricks. Build bridges. Win!", 46, {1.0f, 1.0f, 1.0f, 0.85f},
                 {0.0f, 520.0f}, {1000.0f, 70.0f});
    screen->playerNameField = BuildNameCard(go);
    screen->playButton = UiKit::PillButton("PlayButton", go, "PLAY", {0.0f, -560.0f}, {640.0f, 210.0f},
                                           Palette::GREEN, Palette::GREEN_LIP, 110);
    screen->playButton->gameObject()->AddComponent<engine::DefaultButton>();
    ButtonWiring::OnClick(screen->playButton.Get(), screen, &UI::TitleScreen::EnterMapScreen);
    // Small and out of the way: it only runs the message box's self-test.
    engine::Button* help = UiKit::PillButton("HelpButton", go, "?", {440.0f, 850.0f}, {120.0f, 120.0f},
                                             Palette::BLUE, Palette::BLUE_LIP, 76);
    ButtonWiring::OnClick(help, screen, &UI::TitleScreen::DisplayMessageBox);
    // Opposite the help button: the player's coins, which lead to the free-coin screen.
    ShopScreenLayout::CoinBarParts coins = ShopScreenLayout::BuildCoinBar(go, {0.0f, 1.0f}, {230.0f, -110.0f});
    ButtonWiring::OnClick(coins.button, screen, &UI::TitleScreen::EnterCoinScreen);
    return screen;
}

}  // namespace Stackfall
