/*
 * Builds the kill banner under the gameplay root: a sliding panel that carries a ribbon, and on it
 * an icon and a phrase. The screen component receives the slider, the icon image, the text wrapper
 * and the phrase list. The graphics made here ignore raycasts, and the root is returned inactive.
 */
#include "content/scenes/KillScreenLayout.h"

#include "content/scenes/KillPhraseList.h"
#include "content/scenes/MatchScreenParts.h"
#include "content/templates/UiKit.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichTextLabel.h"
#include "framework/tweening/PanelTweener.h"
#include "framework/tweening/UniversalText.h"
#include "game/app/KillScreen.h"

namespace Stackfall {
namespace {

using Palette = UiKit::Palette;

constexpr float RIBBON_Y = 560.0f;

}  // namespace

UI::KillScreen* KillScreenLayout::Build(engine::GameObject* gameplayRoot) {
    engine::GameObject* go = UiKit::Fill("KillScreen", gameplayRoot);
    auto* screen = go->AddComponent<UI::KillScreen>();
    OrvexGameUtils::PanelTweener* slider = MatchScreenParts::Slider(BANNER, go, 0.3f);
    screen->panelTweener = slider;

    engine::GameObject* ribbon = UiKit::Element("Ribbon", slider->gameObject(), {0.0f, RIBBON_Y}, {900.0f, 150.0f});
    // The radius is half the ribbon's height of 150, giving fully rounded ends.
    UiKit::Card(ribbon, {0.10f, 0.08f, 0.30f, 0.88f}, {0.0f, 0.0f, 0.0f, 0.25f}, 75.0f, 10.0f)->raycastTarget =
        false;
    engine::GameObject* disc = UiKit::Element("IconDisc", ribbon, {-370.0f, 5.0f}, {118.0f, 118.0f});
    UiKit::Circle(disc, {1.0f, 1.0f, 1.0f, 0.16f})->raycastTarget = false;
    // A sibling of the disc at the same centre, not its child, because the published path expects
    // it directly below the ribbon.
    engine::GameObject* iconObject = UiKit::Element("Icon", ribbon, {-370.0f, 5.0f}, {84.0f, 84.0f});
    auto* icon = iconObject->AddComponent<engine::Image>();
    icon->preserveAspect = true;
    icon->raycastTarget = false;
    screen->iconImage = icon;

    // Spans -280 to 420 across the ribbon, which clears the disc's right edge at -311 by 31.
    engine::GameObject* phraseObject = UiKit::Element("Phrase", ribbon, {70.0f, 5.0f}, {700.0f, 130.0f});
    auto* phrase = phraseObject->AddComponent<engine::RichTextLabel>();
    phrase->fontSize = 56;
    phrase->alignment = engine::TextAnchor::MiddleCenter;
    phrase->SetColor(Palette::WHITE);
    phrase->raycastTarget = false;
    auto* text = phraseObject->AddComponent<OrvexGameUtils::UniversalText>();
    text->richLabel = phrase;
    screen->burnLabel = text;
    screen->burnPhrases = KillPhraseList::Phrases();
    go->SetActive(false);
    return screen;
}

}  // namespace Stackfall
