/*
 * Builds the shared dialog: a veil that fades, and over it a sliding panel with the card, its
 * labels and two buttons. The veil is created before the panel, so it draws behind the card and
 * fades in place while the card slides. Title and message start empty and the button captions hold
 * plain defaults; their labels are handed to MessageBox so that it can rewrite them for each
 * question. Backdrop is public because the pause menu uses the same veil.
 */
#include "content/scenes/MessageBoxLayout.h"

#include <memory>

#include "content/scenes/ButtonWiring.h"
#include "content/scenes/MatchScreenParts.h"
#include "content/templates/UiKit.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "framework/tweening/GraphicColorTweener.h"
#include "framework/tweening/PanelTweener.h"
#include "framework/tweening/UniversalText.h"
#include "game/app/MessageBox.h"

namespace Stackfall {
namespace {

using engine::GameObject;
using engine::Vector2;
using Palette = UiKit::Palette;
using UI::MessageBox;

constexpr float SLIDE_SECONDS = 0.3f;
constexpr float FADE_SECONDS = 0.25f;
constexpr Vector2 CARD_SIZE = {880.0f, 840.0f};
constexpr float VEIL_ALPHA = 0.62f;

// Puts a UniversalText on the label's own object and points it at the label, so the dialog sets
// its texts through one type. Each call adds another component, so use it once per label.
OrvexGameUtils::UniversalText* Universal(engine::Text* text) {
    auto* universal = text->gameObject()->AddComponent<OrvexGameUtils::UniversalText>();
    universal->plainText = text;
    return universal;
}

// The caption of a candy button, reachable for the dialog to rewrite.
OrvexGameUtils::UniversalText* CaptionOf(engine::Button* button) {
    // Relies on the pill button naming its children Face and Label, the same path the header's
    // OK_LABEL and CANCEL_LABEL end in. The results are used without a check, so the branch must
    // exist.
    return Universal(
        button->gameObject()->transform()->Find("Face/Label")->gameObject()->GetComponent<engine::Text>());
}

}  // namespace

OrvexGameUtils::GraphicColorTweener* MessageBoxLayout::Backdrop(GameObject* parent, float duration) {
    // The veil's translucency lives in its sprite, so the fade can run the graphic's alpha from 0 to 1.
    static const std::shared_ptr<engine::Sprite> shade = [] {
        auto sprite = engine::Sprite::RoundedBox("Backdrop", {64.0f, 64.0f}, 0.0f);
        sprite->tint = Palette::OVERLAY;
        sprite->tint.a = VEIL_ALPHA;
        return sprite;
    }();
    GameObject* go = UiKit::Fill("Background", parent);
    auto* veil = go->AddComponent<engine::Image>();
    veil->sprite = shade;
    auto* tweener = go->AddComponent<OrvexGameUtils::GraphicColorTweener>();
    tweener->targetGraphic = veil;
    // Frame updates on unscaled time keep the fade running while the game is paused.
    tweener->fixedUpdate = false;
    tweener->useUnscaledDeltaTime = true;
    tweener->duration = duration;
    tweener->mode = OrvexGameUtils::Tweening::TweeningMode::Smooth;
    return tweener;
}

MessageBox* MessageBoxLayout::Build(GameObject* parent) {
    GameObject* go = MatchScreenParts::Screen("MessageBox", parent);
    auto* box = go->AddComponent<MessageBox>();
    box->bgTweener = Backdrop(go, FADE_SECONDS);
    OrvexGameUtils::PanelTweener* panel = MatchScreenParts::Slider("Panel", go, SLIDE_SECONDS);
    box->panelTweener = panel;

    GameObject* card = UiKit::Element("Card", panel->gameObject(), {0.0f, 40.0f}, CARD_SIZE);
    UiKit::Card(card, Palette::CARD, Palette::CARD_SHADE, 64.0f, 18.0f);
    // The badge is centred on the card's top edge, at 840 / 2 = 420, so half of its 170 stands
    // above the card.
    GameObject* badge = UiKit::Element("Badge", card, {0.0f, CARD_SIZE.y * 0.5f}, {170.0f, 170.0f});
    // The edge circle is as large as the face but sits 10 lower and is built first, so it shows as
    // a darker rim below the face.
    UiKit::Circle(UiKit::Element("Edge", badge, {0.0f, -10.0f}, {170.0f, 170.0f}), Palette::GOLD_LIP)
        ->raycastTarget = false;
    UiKit::Circle(UiKit::Fill("Face", badge), Palette::GOLD)->raycastTarget = false;
    UiKit::Icon(UiKit::Element("Icon", badge, {0.0f, 0.0f}, {100.0f, 100.0f}), "star");

    box->titleLabel = Universal(UiKit::Label("TitleLabel", card, "", 84, Palette::INK, {0.0f, 210.0f},
                                             {CARD_SIZE.x - 80.0f, 120.0f}));
    box->msgLabel =
        Universal(UiKit::Label("MessageLabel", card, "", 56, Palette::INK_SOFT, {0.0f, 70.0f},
                               {CARD_SIZE.x - 120.0f, 180.0f}, engine::TextAnchor::MiddleCenter, false));
    // The buttons stand one above the other. OK spans -195 to -25 and Cancel -350 to -210, which
    // leaves 15 between them and 70 down to the card's lower edge at -420.
    engine::Button* ok = UiKit::PillButton("OkButton", card, "OK", {0.0f, -110.0f}, {560.0f, 170.0f},
                                           Palette::GREEN, Palette::GREEN_LIP, 76);
    box->okButton = ok;
    box->okLabel = CaptionOf(ok);
    ButtonWiring::OnClick(ok, box, &MessageBox::PressOk);
    engine::Button* cancel = UiKit::PillButton("CancelButton", card, "Cancel", {0.0f, -280.0f},
                                               {460.0f, 140.0f}, Palette::LOCKED, Palette::LOCKED_LIP, 60);
    // The dialog gets the buttons as well as their captions, so it can change either one when it
    // opens.
    box->cancalButton = cancel;
    box->cancelLabel = CaptionOf(cancel);
    ButtonWiring::OnClick(cancel, box, &MessageBox::PressCancel);
    return box;
}

}  // namespace Stackfall
