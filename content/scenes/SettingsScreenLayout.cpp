/*
 * Builds the settings page: a sliding panel that carries the card and the back button, with the
 * switches, profile lines and version text on the card. SettingRow draws a row and calls Switch
 * for its right side; the resulting toggle goes back through Build into the screen's fields. Each
 * switch keeps its knob and caption in step by subscribing to its own toggle's change event.
 * Switches start as off and the name, level and version start empty, so the screen has to supply
 * the real values.
 */
#include "content/scenes/SettingsScreenLayout.h"

#include <string>

#include "content/scenes/ButtonWiring.h"
#include "content/scenes/MatchScreenParts.h"
#include "content/templates/UiKit.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "framework/tweening/PanelTweener.h"
#include "framework/tweening/ToggleButton.h"
#include "framework/tweening/UniversalText.h"
#include "game/app/SettingsScreen.h"

namespace Stackfall {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using OrvexGameUtils::UI::ToggleButton;
using Palette = UiKit::Palette;
using UI::SettingsScreen;

constexpr float SLIDE_SECONDS = 0.3f;
// Rows, switches, ribbon, profile and version line are placed from this size. The row heights and
// the back button's position are fixed numbers and have to be checked by hand when it changes.
constexpr Vector2 CARD_SIZE = {900.0f, 1060.0f};
constexpr Vector2 SWITCH_SIZE = {230.0f, 110.0f};
// In the 110-high track the knob leaves a margin of 12 above and below, and the same at the end it
// rests against.
constexpr float KNOB = 86.0f;

// The track's two looks: the switch swaps between them, so each is a sprite of its own colour.
std::shared_ptr<engine::Sprite> TrackSprite(const char* name, const Color& tint) {
    // The corner radius is 110 / 2 = 55, half the switch's height, so the sliced track ends in
    // half circles. The box is drawn at 440 by 220, larger than the 230 by 110 switch; slicing
    // shrinks the middle and leaves the corners alone.
    auto sprite =
        engine::Sprite::RoundedBox(name, {4.0f * SWITCH_SIZE.y, 2.0f * SWITCH_SIZE.y}, SWITCH_SIZE.y * 0.5f);
    sprite->tint = tint;
    return sprite;
}

// The knob's centre stops half a track height from the end, which fits it into the round cap: 115
// - 55 = 60, so x is 60 for on and -60 for off. The caption goes to the opposite side at 0.78 of
// that, -46.8 or 46.8, where the knob does not cover it.
void ShowSwitchState(GameObject* knob, engine::Text* caption, bool on) {
    const float x = (SWITCH_SIZE.x * 0.5f - SWITCH_SIZE.y * 0.5f) * (on ? 1.0f : -1.0f);
    UiKit::RectOf(knob)->SetAnchoredPosition({x, 0.0f});
    caption->SetText(on ? "ON" : "OFF");
    UiKit::RectOf(caption->gameObject())->SetAnchoredPosition({-x * 0.78f, 0.0f});
}

// A pill switch: green with the knob right when on, grey with the knob left when off. It shows off until
// the screen sets it from the profile.
ToggleButton* Switch(const std::string& name, GameObject* row) {
    // Puts the switch at the right of the row: 450 - 80 - 115 = 255, so its right edge is at 370,
    // 40 short of the row's edge at 410.
    GameObject* go =
        UiKit::Element(name, row, {CARD_SIZE.x * 0.5f - 80.0f - SWITCH_SIZE.x * 0.5f, 0.0f}, SWITCH_SIZE);
    auto* track = go->AddComponent<engine::Image>();
    track->type = engine::Image::Type::Sliced;
    auto* button = go->AddComponent<engine::Button>();
    button->targetGraphic = track;
    auto* toggle = go->AddComponent<ToggleButton>();
    // Both sprites are made on the first call and shared by all switches for the rest of the run.
    // Changing the tint of one would recolour every switch.
    static const auto on = TrackSprite("SwitchOn", Palette::GREEN);
    static const auto off = TrackSprite("SwitchOff", Palette::LOCKED);
    toggle->spriteOn = on;
    toggle->spriteOff = off;
    toggle->toggleImage = track;
    // The image, the caption and the knob all have to start in the same state, because the change
    // event alone moves the latter two. The off sprite here matches the ShowSwitchState call
    // below.
    track->sprite = off;

    engine::Text* caption =
        UiKit::Label("StateLabel", go, "OFF", 38, Palette::WHITE, {0.0f, 0.0f}, {120.0f, 80.0f});
    GameObject* knob = UiKit::Element("Knob", go, {0.0f, 0.0f}, {KNOB, KNOB});
    // The shadow and the face are children of the knob, so moving the knob alone carries both. The
    // shadow has the same size and peeks out 5 units below.
    UiKit::Circle(UiKit::Element("Shadow", knob, {0.0f, -5.0f}, {KNOB, KNOB}), {0.0f, 0.0f, 0.0f, 0.18f})
        ->raycastTarget = false;
    UiKit::Circle(UiKit::Fill("Face", knob), Palette::WHITE)->raycastTarget = false;
    ShowSwitchState(knob, caption, false);
    // The knob and caption follow the switch, as an editor's change event would move them.
    engine::Ref<GameObject> knobRef(knob);
    engine::Ref<engine::Text> captionRef(caption);
    // The subscriber holds references it can test, not bare pointers. If the knob or caption is
    // gone when the toggle reports a change, the call does nothing.
    toggle->onChanged.Subscribe([knobRef, captionRef](bool isOn) {
        if (knobRef && captionRef) ShowSwitchState(knobRef.Get(), captionRef.Get(), isOn);
    });
    return toggle;
}

// A musical note from shapes: a head and a stem with a flag.
void NoteIcon(GameObject* at, const Color& colour) {
    // The pieces overlap so they read as one shape: the stem spans x 3 to 13 along the head's
    // right edge at 12, and the flag's top meets the stem's top at 45.
    UiKit::Circle(UiKit::Element("Head", at, {-10.0f, -22.0f}, {44.0f, 44.0f}), colour)->raycastTarget =
        false;
    UiKit::Paint(UiKit::Element("Stem", at, {8.0f, 10.0f}, {10.0f, 70.0f}), colour, 4.0f)->raycastTarget =
        false;
    UiKit::Paint(UiKit::Element("Flag", at, {22.0f, 38.0f}, {30.0f, 14.0f}), colour, 6.0f)->raycastTarget =
        false;
}

// A speaker from shapes: a box, a cone and two waves.
void SpeakerIcon(GameObject* at, const Color& colour) {
    // The box ends at -13 and the cone starts at -19, so they join without a gap. The waves stand
    // free at 12 to 20 and 26 to 34, the outer one taller.
    UiKit::Paint(UiKit::Element("Box", at, {-24.0f, 0.0f}, {22.0f, 30.0f}), colour, 4.0f)->raycastTarget =
        false;
    UiKit::Paint(UiKit::Element("Cone", at, {-8.0f, 0.0f}, {22.0f, 56.0f}), colour, 6.0f)->raycastTarget =
        false;
    UiKit::Paint(UiKit::Element("Wave", at, {16.0f, 0.0f}, {8.0f, 28.0f}), colour, 4.0f)->raycastTarget =
        false;
    UiKit::Paint(UiKit::Element("Wave", at, {30.0f, 0.0f}, {8.0f, 48.0f}), colour, 4.0f)->raycastTarget =
        false;
}

// The icon is passed as a drawing function because these pictures are composed of shapes; it gets
// an empty 100 by 100 element centred on the badge. The caption spans -240 to 120, between the
// badge, which ends at -265, and the switch, which starts at 140. A longer caption needs that
// space recalculated.
ToggleButton* SettingRow(GameObject* card, const char* rowName, const char* toggleName, const char* caption,
                         float y, const Color& badge, void (*icon)(GameObject*, const Color&)) {
    GameObject* row = UiKit::Element(rowName, card, {0.0f, y}, {CARD_SIZE.x - 80.0f, 170.0f});
    UiKit::Paint(row, {0.93f, 0.95f, 1.0f}, 44.0f)->raycastTarget = false;
    GameObject* circle = UiKit::Element("Badge", row, {-CARD_SIZE.x * 0.5f + 130.0f, 0.0f}, {110.0f, 110.0f});
    UiKit::Circle(circle, badge)->raycastTarget = false;
    icon(UiKit::Element("Icon", circle, {0.0f, 0.0f}, {100.0f, 100.0f}), Palette::WHITE);
    UiKit::Label("Caption", row, caption, 60, Palette::INK, {-60.0f, 0.0f}, {360.0f, 100.0f},
                 engine::TextAnchor::MiddleLeft);
    return Switch(toggleName, row);
}

// The avatar uses the same x as the row badges, -450 + 130 = -320, so the pictures line up in one
// column. Both labels are stored in the screen empty.
void BuildProfile(GameObject* card, SettingsScreen* screen) {
    GameObject* profile = UiKit::Element("Profile", card, {0.0f, -220.0f}, {CARD_SIZE.x - 80.0f, 200.0f});
    GameObject* avatar =
        UiKit::Element("Avatar", profile, {-CARD_SIZE.x * 0.5f + 130.0f, 0.0f}, {130.0f, 130.0f});
    UiKit::Circle(avatar, Palette::ORANGE)->raycastTarget = false;
    UiKit::Icon(UiKit::Element("Icon", avatar, {0.0f, 0.0f}, {90.0f, 90.0f}), "person");
    screen->playerNameLabel = UiKit::Label("PlayerNameLabel", profile, "", 62, Palette::INK, {70.0f, 36.0f},
                                           {560.0f, 90.0f}, engine::TextAnchor::MiddleLeft);
    screen->playerLevelLabel =
        UiKit::Label("PlayerLevelLabel", profile, "", 46, Palette::INK_SOFT, {70.0f, -44.0f}, {560.0f, 70.0f},
                     engine::TextAnchor::MiddleLeft, false);
}

}  // namespace

SettingsScreen* SettingsScreenLayout::Build(GameObject* parent) {
    GameObject* go = MatchScreenParts::Screen("SettingsScreen", parent);
    auto* screen = go->AddComponent<SettingsScreen>();
    OrvexGameUtils::PanelTweener* panel = MatchScreenParts::Slider("Panel", go, SLIDE_SECONDS);
    screen->panelTweener = panel;
    // The card and the back button both hang below this object, so the slide moves them together.
    // Anything placed directly on the screen's object would stay still.
    GameObject* panelObject = panel->gameObject();

    GameObject* card = UiKit::Element("Card", panelObject, {0.0f, 60.0f}, CARD_SIZE);
    UiKit::Card(card, Palette::CARD, Palette::CARD_SHADE, 64.0f, 18.0f);
    // Centred on the card's top edge, so half of the ribbon stands above the card. The title is
    // placed from the same edge, 4 units higher.
    GameObject* ribbon = UiKit::Element("Ribbon", card, {0.0f, CARD_SIZE.y * 0.5f}, {620.0f, 150.0f});
    UiKit::Card(ribbon, Palette::BLUE, Palette::BLUE_LIP, 75.0f, 12.0f)->raycastTarget = false;
    UiKit::Headline("TitleLabel", card, "SETTINGS", 92, {0.0f, CARD_SIZE.y * 0.5f + 4.0f}, {620.0f, 140.0f});

    screen->musicToggle =
        SettingRow(card, "MusicRow", "MusicToggle", "Music", 280.0f, Palette::PINK, NoteIcon);
    screen->soundToggle =
        SettingRow(card, "SoundRow", "SoundToggle", "Sound", 80.0f, Palette::BLUE, SpeakerIcon);
    GameObject* rule = UiKit::Element("Rule", card, {0.0f, -70.0f}, {CARD_SIZE.x - 160.0f, 6.0f});
    UiKit::Paint(rule, Palette::CARD_SHADE, 3.0f)->raycastTarget = false;
    BuildProfile(card, screen);

    engine::Text* version =
        UiKit::Label("VersionLabel", card, "", 38, Palette::INK_SOFT, {0.0f, -CARD_SIZE.y * 0.5f + 80.0f},
                     {CARD_SIZE.x - 120.0f, 60.0f}, engine::TextAnchor::MiddleCenter, false);
    // The screen's version field takes the wrapper, not the plain label, so the wrapper must be
    // given its text before it is handed over.
    auto* versionText = version->gameObject()->AddComponent<OrvexGameUtils::UniversalText>();
    versionText->plainText = version;
    screen->versionLabel = versionText;

    // Sits below the card, not on it: the card's lower edge is at 60 - 530 = -470 and the button's
    // top at -640 + 85 = -555.
    engine::Button* back = UiKit::PillButton("BackButton", panelObject, "BACK", {0.0f, -640.0f},
                                             {520.0f, 170.0f}, Palette::PINK, Palette::PINK_LIP, 80);
    ButtonWiring::OnClick(back, screen, &SettingsScreen::GoBack);
    return screen;
}

}  // namespace Stackfall
