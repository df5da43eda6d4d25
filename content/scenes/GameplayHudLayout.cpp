/*
 * Assembles the match interface as a tree of objects under one root and returns its screen
 * component with the parts it drives already assigned. Name tags go in first, then the top bar and
 * the power-up column; later siblings draw over earlier ones, so the tags stay beneath the
 * controls. The helpers create an object, dress it, add its component and fill in that component's
 * fields. Click handlers are bound once the component that receives them exists. The root, the tag
 * template and the effect indicators are left inactive.
 */
#include "content/scenes/GameplayHudLayout.h"

#include <memory>
#include <string>

#include "content/scenes/ButtonWiring.h"
#include "content/scenes/MatchScreenParts.h"
#include "content/templates/UiKit.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichTextLabel.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "framework/tweening/UniversalText.h"
#include "game/app/GameplayHUD.h"
#include "game/app/PlayerNameOverlay.h"
#include "game/app/PlayerNamesOverlay.h"
#include "game/app/PlayerStateIndicator.h"
#include "game/app/PowerUpButton.h"

namespace Stackfall {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using Palette = UiKit::Palette;
using UI::GameplayHUD;
using UI::PlayerNameOverlay;
using UI::PlayerStateIndicator;
using UI::PowerUpButton;

constexpr float POWER_UP_DIAMETER = 150.0f;
// Measured from centre to centre: with a diameter of 150, neighbouring buttons keep a gap of 18.
constexpr float POWER_UP_SPACING = 168.0f;
constexpr float POWER_UP_TOP = 430.0f;
constexpr float TAG_WIDTH = 280.0f;
constexpr float INDICATOR = 46.0f;

std::shared_ptr<const engine::Sprite> TintedDisc(const std::string& name, const Color& tint) {
    std::shared_ptr<engine::Sprite> sprite = engine::Sprite::Circle(name, 256.0f);
    sprite->tint = tint;
    return sprite;
}

// A horseshoe magnet, open side down: two legs with light tips under a bar.
void MagnetGlyph(GameObject* icon, const Color& color) {
    // The parts are given as fractions of the icon's width, so the icon needs its size before this
    // call and should be square. A 75-unit icon gets a bar 64.5 wide and 22.5 high.
    const float s = UiKit::RectOf(icon)->sizeDelta().x;
    auto part = [&](const char* name, Vector2 at, Vector2 size, const Color& c, float radius) {
        // The parts ignore raycasts, so a press on the glyph reaches the button behind it.
        UiKit::Paint(UiKit::Element(name, icon, at * s, size * s), c, radius * s)->raycastTarget = false;
    };
    // The pieces overlap to leave no seams: the bar spans 0.13 to 0.43 in height, the legs -0.35
    // to 0.25 and the tips -0.49 to -0.31. The legs' outer edges, at 0.43 from the middle, line up
    // with the bar's ends.
    part("Bar", {0.0f, 0.28f}, {0.86f, 0.3f}, color, 0.15f);
    part("LeftLeg", {-0.3f, -0.05f}, {0.26f, 0.6f}, color, 0.0f);
    part("RightLeg", {0.3f, -0.05f}, {0.26f, 0.6f}, color, 0.0f);
    part("LeftTip", {-0.3f, -0.4f}, {0.26f, 0.18f}, Palette::INK, 0.0f);
    part("RightTip", {0.3f, -0.4f}, {0.26f, 0.18f}, Palette::INK, 0.0f);
}

// Buttons and effect indicators both draw through here, so one id gives the same picture in both
// places. The magnet is composed from parts; other ids go to the kit's icons.
void Glyph(GameObject* icon, const std::string& iconId) {
    if (iconId == "magnet") {
        MagnetGlyph(icon, Palette::WHITE);
    } else {
        UiKit::Icon(icon, iconId);
    }
}

struct PowerUpLook {
    const char* name;
    PowerUpType type;
    const char* iconId;
    Color face;
    Color lip;
};

// A round button on a lip whose face lights in the power-up's colour while charges are left; the count sits
// on a badge at its corner.
PowerUpButton* BuildPowerUp(GameObject* column, const PowerUpLook& look, float y) {
    GameObject* go = UiKit::Element(look.name, column, {0.0f, y}, {POWER_UP_DIAMETER, POWER_UP_DIAMETER});
    // This dark disc sits on the button's own object and keeps its raycast setting, while the face
    // and badge switch theirs off, so presses land here.
    UiKit::Circle(go, {0.0f, 0.0f, 0.0f, 0.25f});
    GameObject* faceObject = UiKit::Fill("Face", go, 8.0f);
    // Lifting the face by 5 shows more of the dark disc below it than above, which reads as the
    // lip.
    UiKit::RectOf(faceObject)->SetAnchoredPosition({0.0f, 5.0f});
    // White, so that the colour comes from whichever tinted sprite the face carries.
    engine::Image* face = UiKit::Circle(faceObject, Palette::WHITE);
    face->raycastTarget = false;
    Glyph(UiKit::Element("Icon", faceObject, {0.0f, 0.0f}, {POWER_UP_DIAMETER * 0.5f, POWER_UP_DIAMETER * 0.5f}),
          look.iconId);

    // The name doubles as the lookup path below the button, so disc and number share this one
    // object.
    GameObject* badge = UiKit::Anchored(GameplayHudLayout::QUANTITY_LABEL, go, {1.0f, 1.0f}, {10.0f, 10.0f},
                                        {62.0f, 62.0f});
    UiKit::Circle(badge, Palette::NOTIFY)->raycastTarget = false;
    auto* quantity = badge->AddComponent<engine::Text>();
    quantity->fontSize = 40;
    quantity->bold = true;
    quantity->alignment = engine::TextAnchor::MiddleCenter;
    quantity->SetColor(Palette::WHITE);
    quantity->raycastTarget = false;

    auto* button = go->AddComponent<engine::Button>();
    // Press feedback goes to the face, not to the dark disc that takes the press.
    button->targetGraphic = face;
    auto* powerUp = go->AddComponent<PowerUpButton>();
    powerUp->button = button;
    powerUp->powerUpType = look.type;
    powerUp->image = face;
    // Each button gets its own pair of sprites, named after it: "PowerButtonOn" and
    // "PowerButtonOff", for example.
    powerUp->enabledSprite = TintedDisc(std::string(look.name) + "On", look.face);
    powerUp->disabledSprite = TintedDisc(std::string(look.name) + "Off", Palette::LOCKED);
    powerUp->quantityLabel = quantity;
    // The face starts in the locked look, so the button does not appear charged before its
    // component has set its state.
    face->sprite = powerUp->disabledSprite;
    ButtonWiring::OnClick(button, powerUp, &PowerUpButton::OnPress);
    return powerUp;
}

PlayerStateIndicator* BuildIndicator(GameObject* row, const char* name, float x, const Color& color,
                                     const std::string& iconId) {
    // The extra 14 units of height hold the timer track. In the 60-unit box the disc covers 46
    // units at the top and the track 10 at the bottom, with 4 between them.
    GameObject* go = UiKit::Element(name, row, {x, 0.0f}, {INDICATOR, INDICATOR + 14.0f});
    GameObject* disc = UiKit::Element("Disc", go, {0.0f, 7.0f}, {INDICATOR, INDICATOR});
    UiKit::Circle(disc, color)->raycastTarget = false;
    Glyph(UiKit::Element("Icon", disc, {0.0f, 0.0f}, {INDICATOR * 0.55f, INDICATOR * 0.55f}), iconId);
    GameObject* track = UiKit::Element("Track", go, {0.0f, -INDICATOR * 0.5f - 2.0f}, {INDICATOR, 10.0f});
    UiKit::Paint(track, {0.0f, 0.0f, 0.0f, 0.35f}, 5.0f)->raycastTarget = false;
    // The bar shrinks towards its left end as the effect runs out.
    GameObject* bar = UiKit::Anchored("Bar", track, {0.0f, 0.5f}, {0.0f, 0.0f}, {INDICATOR, 10.0f});
    UiKit::Paint(bar, color, 5.0f)->raycastTarget = false;
    auto* indicator = go->AddComponent<PlayerStateIndicator>();
    indicator->barObject = bar;
    indicator->scale = true;
    // Hidden at first, so a fresh tag shows no effects.
    go->SetActive(false);
    return indicator;
}

// The template tag: the racer's name on a dark pill with a soft shadow, the effect timers above it.
PlayerNameOverlay* BuildNameTag(GameObject* tags) {
    GameObject* go = UiKit::Element("NameTag", tags, {0.0f, 0.0f}, {TAG_WIDTH, 130.0f});
    GameObject* plate = UiKit::Element("Plate", go, {0.0f, -30.0f}, {TAG_WIDTH, 62.0f});
    // A radius of half the plate's height, 31 of 62, rounds the ends into full half circles.
    UiKit::Paint(plate, {0.08f, 0.07f, 0.25f, 0.55f}, 31.0f)->raycastTarget = false;
    // Created before the name and offset by a few units, so it shows behind the name as its
    // shadow. It is a separate label: both must be given the same text.
    GameObject* shadow = UiKit::Element("Shadow", plate, {2.0f, -3.0f}, {TAG_WIDTH, 60.0f});
    auto* shadowText = shadow->AddComponent<engine::RichTextLabel>();
    shadowText->fontSize = 38;
    shadowText->alignment = engine::TextAnchor::MiddleCenter;
    shadowText->SetColor({0.0f, 0.0f, 0.0f, 0.45f});
    shadowText->raycastTarget = false;
    auto* pro = shadow->AddComponent<OrvexGameUtils::UniversalText>();
    pro->richLabel = shadowText;
    engine::Text* name = UiKit::Label("Name", plate, "", 38, Palette::WHITE, {0.0f, 0.0f}, {TAG_WIDTH, 60.0f});
    name->raycastTarget = false;

    GameObject* row = UiKit::Element("Effects", go, {0.0f, 30.0f}, {TAG_WIDTH, INDICATOR + 14.0f});
    auto* tag = go->AddComponent<PlayerNameOverlay>();
    tag->nameLabel = name;
    tag->proNameLabel = pro;
    // Five indicators sit 54 apart, at -108 to 108. With half an indicator added, the row reaches
    // 131 to either side and fits the tag's half width of 140.
    const float step = INDICATOR + 8.0f;
    tag->magnetIndicator = BuildIndicator(row, "MagnetIndicator", -2.0f * step, Palette::PINK, "magnet");
    tag->powerIndicator = BuildIndicator(row, "PowerIndicator", -step, Palette::ORANGE, "star");
    tag->speedIndicator = BuildIndicator(row, "SpeedIndicator", 0.0f, Palette::BLUE, "play");
    tag->lockIndicator = BuildIndicator(row, "LockIndicator", step, Palette::GREEN, "lock");
    tag->slowDownIndicator = BuildIndicator(row, "SlowDownIndicator", 2.0f * step, Palette::LOCKED, "pause");
    // The template must stay inactive, or an empty plate would show among the racers' tags.
    go->SetActive(false);
    return tag;
}

UI::PlayerNamesOverlay* BuildNameTags(GameObject* hud) {
    GameObject* go = UiKit::Fill(GameplayHudLayout::NAME_TAGS, hud);
    auto* names = go->AddComponent<UI::PlayerNamesOverlay>();
    // The template lives under the same object as the overlay, so its copies can share the parent
    // and its coordinates.
    names->prefab = BuildNameTag(go);
    return names;
}

void BuildTopBar(GameObject* hud, GameplayHUD* screen) {
    GameObject* top = UiKit::Anchored("TopBar", hud, {0.5f, 1.0f}, {0.0f, -30.0f}, {1040.0f, 160.0f});
    engine::Button* pause =
        UiKit::RoundButton("PauseButton", top, "pause", "", {-440.0f, 0.0f}, 130.0f, Palette::BLUE, Palette::BLUE_LIP);
    ButtonWiring::OnClick(pause, screen, &GameplayHUD::OnPausePressed);
    engine::Button* shop = UiKit::RoundButton("CoinShopButton", top, "coin", "", {440.0f, 0.0f}, 130.0f,
                                              Palette::GOLD, Palette::GOLD_LIP);
    ButtonWiring::OnClick(shop, screen, &GameplayHUD::OnCoinShopPressed);
}

}  // namespace

GameplayHUD* GameplayHudLayout::Build(GameObject* gameplayRoot) {
    GameObject* go = UiKit::Fill("HUD", gameplayRoot);
    auto* hud = go->AddComponent<GameplayHUD>();
    hud->playerNames = BuildNameTags(go);
    BuildTopBar(go, hud);

    GameObject* column = UiKit::Anchored(POWER_UPS, go, {1.0f, 0.5f}, {-30.0f, 0.0f},
                                         {POWER_UP_DIAMETER + 20.0f, 4.0f * POWER_UP_SPACING});
    // Replaces the offset given above. The column's middle goes 1.5 steps below the first button's
    // height: 430 - 252 = 178.
    UiKit::RectOf(column)->SetAnchoredPosition({-30.0f, POWER_UP_TOP - 1.5f * POWER_UP_SPACING});
    // The order here sets both the position from top to bottom and the index used for the
    // assignments below, so a reordered row needs those changed too.
    const PowerUpLook looks[] = {
        {"PowerButton", PowerUpType::Power, "star", Palette::ORANGE, Palette::ORANGE_LIP},
        {"SpeedButton", PowerUpType::Speed, "play", Palette::BLUE, Palette::BLUE_LIP},
        {"MagnetButton", PowerUpType::Magnet, "magnet", Palette::PINK, Palette::PINK_LIP},
        {"LockButton", PowerUpType::Lock, "lock", Palette::GREEN, Palette::GREEN_LIP},
    };
    PowerUpButton* buttons[4] = {};
    for (int i = 0; i < 4; ++i) {
        // Spreads the four evenly about the column's middle, at 252, 84, -84 and -252. Added to
        // 178, the first lands at the intended 430.
        buttons[i] = BuildPowerUp(column, looks[i], 1.5f * POWER_UP_SPACING - POWER_UP_SPACING * static_cast<float>(i));
    }
    hud->powerUpSuperPower = buttons[0];
    hud->powerUpSpeed = buttons[1];
    hud->powerUpMagnet = buttons[2];
    hud->powerUpBridgeGuard = buttons[3];
    hud->pauseSound = MatchScreenParts::Jingle("Pause", {7, 3}, 0.08f, 0.3f);
    hud->shopSound = MatchScreenParts::Jingle("Shop", {0, 4, 7, 12}, 0.06f, 0.3f);
    // Deactivated last, once the whole tree is wired.
    go->SetActive(false);
    return hud;
}

}  // namespace Stackfall
