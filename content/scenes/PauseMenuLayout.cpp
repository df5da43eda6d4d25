/*
 * Builds the pause menu under the gameplay root: the veil it shares with the dialog, a sliding
 * panel with the card and three buttons, and a settings screen of its own. The root starts
 * inactive, and the PauseMenu component is added before the buttons so they can be wired to it.
 * Veil, panel and settings are siblings in that order, so the later ones draw over the earlier
 * ones. Because the settings do not hang on the panel, the card can slide away without taking them
 * along.
 */
#include "content/scenes/PauseMenuLayout.h"

#include "content/scenes/ButtonWiring.h"
#include "content/scenes/MatchScreenParts.h"
#include "content/scenes/MessageBoxLayout.h"
#include "content/scenes/SettingsScreenLayout.h"
#include "content/templates/UiKit.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "framework/tweening/GraphicColorTweener.h"
#include "framework/tweening/PanelTweener.h"
#include "game/app/PauseMenu.h"
#include "game/app/SettingsScreen.h"

namespace Stackfall {
namespace {

using engine::GameObject;
using engine::Vector2;
using Palette = UiKit::Palette;
using UI::PauseMenu;

constexpr float FADE_SECONDS = 0.25f;
constexpr Vector2 CARD_SIZE = {820.0f, 1000.0f};
constexpr Vector2 BUTTON_SIZE = {620.0f, 180.0f};

// Two rounded bars, the sign every player reads as "paused".
void PauseSign(GameObject* parent) {
    // Placed at half the card's height, 500, so the badge sits across the top edge with 95 of its
    // 190 above the card.
    GameObject* badge = UiKit::Element("Badge", parent, {0.0f, CARD_SIZE.y * 0.5f}, {190.0f, 190.0f});
    // Built before the face and 10 lower, so a strip of it stays visible as the badge's lower rim.
    UiKit::Circle(UiKit::Element("Edge", badge, {0.0f, -10.0f}, {190.0f, 190.0f}), Palette::BLUE_LIP)
        ->raycastTarget = false;
    UiKit::Circle(UiKit::Fill("Face", badge), Palette::BLUE)->raycastTarget = false;
    // With centres at -24 and 24 and a width of 30, the bars cover -39 to -9 and 9 to 39, which
    // leaves a gap of 18. The height of 86 fits well inside the circle.
    for (float x : {-24.0f, 24.0f}) {
        UiKit::Paint(UiKit::Element("Bar", badge, {x, 0.0f}, {30.0f, 86.0f}), Palette::WHITE, 12.0f)
            ->raycastTarget = false;
    }
}

}  // namespace

PauseMenu* PauseMenuLayout::Build(GameObject* gameplayRoot) {
    GameObject* go = MatchScreenParts::Screen("PauseMenu", gameplayRoot);
    auto* menu = go->AddComponent<PauseMenu>();
    // Also without an opener that ends it, the menu leaves the chain once it has closed.
    menu->autoClose = true;
    menu->gradientTweener = MessageBoxLayout::Backdrop(go, FADE_SECONDS);
    // The duration is taken from PauseMenu, so the card's slide and whatever the class times by
    // that constant stay in step when it is changed.
    OrvexGameUtils::PanelTweener* panel =
        MatchScreenParts::Slider("Panel", go, PauseMenu::SETTINGS_SLIDE_SECONDS);
    menu->panelTweener = panel;

    GameObject* card = UiKit::Element("Card", panel->gameObject(), {0.0f, 20.0f}, CARD_SIZE);
    UiKit::Card(card, Palette::CARD, Palette::CARD_SHADE, 64.0f, 18.0f);
    PauseSign(card);
    UiKit::Label("TitleLabel", card, "PAUSED", 110, Palette::INK, {0.0f, 290.0f},
                 {CARD_SIZE.x - 80.0f, 150.0f});

    // The buttons are 180 high and 210 apart, at 80, -130 and -340, so the gaps are 30. The last
    // one ends at -430, 70 above the card's lower edge at -500; a fourth would need a taller card.
    engine::Button* resume = UiKit::PillButton("ResumeButton", card, "RESUME", {0.0f, 80.0f}, BUTTON_SIZE,
                                               Palette::GREEN, Palette::GREEN_LIP, 84);
    ButtonWiring::OnClick(resume, menu, &PauseMenu::OnResumePressed);
    engine::Button* settings = UiKit::PillButton("SettingsButton", card, "SETTINGS", {0.0f, -130.0f},
                                                 BUTTON_SIZE, Palette::BLUE, Palette::BLUE_LIP, 76);
    ButtonWiring::OnClick(settings, menu, &PauseMenu::OnSettingsPressed);
    engine::Button* exit = UiKit::PillButton("ExitButton", card, "EXIT MATCH", {0.0f, -340.0f}, BUTTON_SIZE,
                                             Palette::PINK, Palette::PINK_LIP, 76);
    ButtonWiring::OnClick(exit, menu, &PauseMenu::OnExitPressed);

    // Over the same veil, so the match stays dark while the settings show.
    menu->settingsScreen = SettingsScreenLayout::Build(go);
    return menu;
}

}  // namespace Stackfall
