/*
 * Builds shop cards and publishes the icons shown on them, as two separate jobs. Build assembles a
 * tile from small helpers and returns pointers to its parts; the icons, purchase buttons, discount
 * badge and worn mark start hidden, and the card's component shows what applies. PublishIcons goes
 * through the database, finds the look that belongs to a skin and registers a builder for its icon
 * under the recorded path. The icon images in a card get no sprite from Build.
 */
#include "content/scenes/ShopCardLayout.h"

#include <memory>

#include "content/racers/SkinTemplates.h"
#include "content/templates/UiKit.h"
#include "engine/core/GameObject.h"
#include "engine/services/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "framework/tweening/UniversalText.h"
#include "game/data/GameDatabase.h"

namespace Stackfall {
namespace {

using engine::GameObject;
using engine::Vector2;
using Palette = UiKit::Palette;

constexpr float ICON_BIG = 230.0f;
constexpr float ICON_SMALL = 170.0f;
constexpr Vector2 BUTTON_SIZE = {250.0f, 100.0f};
// With the default height of 380 the button spans -172 to -72, leaving 18 units to the card's
// lower edge. The offset does not follow a different card height.
constexpr float BUTTON_Y = -122.0f;

// The wrapper sits on the text's own object and is tied to it at once, so callers can set text
// through it straight away, as the pack button does.
OrvexGameUtils::UniversalText* Universal(engine::Text* text) {
    auto* universal = text->gameObject()->AddComponent<OrvexGameUtils::UniversalText>();
    universal->plainText = text;
    return universal;
}

// A racer's face on the icon: two eyes, so a coloured shape reads as a character.
void AddFace(GameObject* icon, float size) {
    // Offsets and sizes are fractions of the icon, so both icon sizes get the same face. At 230
    // the eyes are 46 wide, 39.1 to either side and 13.8 above the centre.
    for (float side : {-1.0f, 1.0f}) {
        GameObject* eye = UiKit::Element("Eye", icon, {side * size * 0.17f, size * 0.06f}, {size * 0.2f, size * 0.2f});
        UiKit::Circle(eye, Palette::WHITE)->raycastTarget = false;
        GameObject* pupil = UiKit::Element("Pupil", eye, {0.0f, -size * 0.02f}, {size * 0.1f, size * 0.1f});
        UiKit::Circle(pupil, Palette::INK)->raycastTarget = false;
    }
}

// The image is left without a sprite, and the face is a child of it, so showing or hiding the icon
// takes the eyes along.
engine::Image* Icon(const char* name, GameObject* card, Vector2 position, float size) {
    GameObject* go = UiKit::Element(name, card, position, {size, size});
    auto* image = go->AddComponent<engine::Image>();
    image->raycastTarget = false;
    AddFace(go, size);
    go->SetActive(false);
    return image;
}

// The handles a card needs for one button: the root to show or hide it, the button for its press
// and the label for its text.
struct PillParts {
    GameObject* root = nullptr;
    engine::Button* button = nullptr;
    OrvexGameUtils::UniversalText* label = nullptr;
};

// A small candy button with a symbol on its left and a caption.
PillParts Pill(const char* name, GameObject* card, const char* symbol, const char* labelName,
               const engine::Color& face, const engine::Color& lip) {
    PillParts parts;
    // All pills of a card share this position, so showing two at once would stack them on top of
    // each other.
    parts.root = UiKit::Element(name, card, {0.0f, BUTTON_Y}, BUTTON_SIZE);
    parts.button = parts.root->AddComponent<engine::Button>();
    // The graphic returned for the pill becomes the button's target, which ties the press effect
    // to the pill's face.
    parts.button->targetGraphic = UiKit::Card(parts.root, face, lip, BUTTON_SIZE.y * 0.5f, 10.0f);
    GameObject* badge = UiKit::Element("Symbol", parts.root, {-BUTTON_SIZE.x * 0.5f + 48.0f, 4.0f}, {66.0f, 66.0f});
    UiKit::Icon(badge, symbol, Palette::WHITE);
    parts.label = Universal(UiKit::Label(labelName, parts.root, "", 50, Palette::WHITE, {30.0f, 6.0f},
                                         {BUTTON_SIZE.x - 80.0f, BUTTON_SIZE.y}));
    parts.root->SetActive(false);
    return parts;
}

// A null look is allowed and gives a plain circle in the locked colour, so an item without a
// catalogue entry still gets a picture. On the 200-wide box a radius of 90 is nearly round, while
// 34 keeps it clearly square.
std::shared_ptr<engine::Sprite> IconSprite(const std::string& path, const SkinTemplates::Look* look) {
    using Style = SkinTemplates::Style;
    const Style style = look ? look->style : Style::Plain;
    std::shared_ptr<engine::Sprite> sprite =
        style == Style::Knight  ? engine::Sprite::RoundedBox(path, {200.0f, 200.0f}, 90.0f)
        : style == Style::Robot ? engine::Sprite::RoundedBox(path, {200.0f, 200.0f}, 34.0f)
                                : engine::Sprite::Circle(path, 200.0f);
    sprite->tint = look ? look->main : Palette::LOCKED;
    return sprite;
}

// Compares whole paths and returns the first match, or null when there is none. The pointer refers
// to the catalogue's entry; PublishIcon reads it at once and does not store it.
const SkinTemplates::Look* LookAt(const std::string& assetPath) {
    for (const SkinTemplates::Look& look : SkinTemplates::Catalog()) {
        if (look.path == assetPath) return &look;
    }
    return nullptr;
}

void PublishIcon(const std::string& iconPath, const SkinTemplates::Look* look) {
    // A record without an icon path has no name to register under, so it is skipped.
    if (iconPath.empty()) return;
    // The builder keeps its own copy of the look: the registry outlives any one database.
    std::shared_ptr<const engine::Sprite> sprite = IconSprite(iconPath, look);
    // The path and the sprite are captured by value, and the shared pointer keeps the sprite alive
    // as long as the builder. Each call makes a new holder object, but all of them show the same
    // sprite.
    engine::Resources::Register(iconPath, [iconPath, sprite] {
        GameObject* holder = GameObject::Create("Icon-" + iconPath);
        // The holder only carries the image, so it is made inactive and does not appear in the
        // scene by itself.
        holder->SetActive(false);
        holder->AddComponent<engine::Image>()->sprite = sprite;
        return holder;
    });
}

}  // namespace

ShopCardLayout::Parts ShopCardLayout::Build(const Def& def) {
    Parts parts;
    GameObject* card = UiKit::Element(def.name, def.parent, def.position, def.size);
    parts.root = card;
    GameObject* face = UiKit::Fill("Face", card);
    parts.bgButton = face->AddComponent<engine::Button>();
    parts.bgButton->targetGraphic = UiKit::Card(face, Palette::CARD, Palette::CARD_SHADE, 48.0f);

    // A name strip takes the top of the card, so both icons move down by 20: the big one from 20
    // to 0, the small one from 60 to 40.
    const float iconShift = def.withName ? -20.0f : 0.0f;
    parts.bigIcon = Icon("BigIcon", card, {0.0f, 20.0f + iconShift}, ICON_BIG);
    parts.smallIcon = Icon("SmallIcon", card, {0.0f, 60.0f + iconShift}, ICON_SMALL);
    if (def.withName) {
        parts.nameLabel = Universal(UiKit::Label("Name", card, "", 40, Palette::INK,
                                                 {0.0f, def.size.y * 0.5f - 46.0f}, {def.size.x - 30.0f, 60.0f}));
    }

    // The coin and video pills are made for every card; only the pack pill is optional. Each stays
    // hidden, and its price or progress label stays empty until the card's component fills it.
    PillParts coin = Pill("CoinButton", card, "coin", "Price", Palette::GREEN, Palette::GREEN_LIP);
    parts.coinButton = coin.root;
    parts.coinButtonPress = coin.button;
    parts.coinPriceLabel = coin.label;
    PillParts video = Pill("VideoButton", card, "play", "Progress", Palette::ORANGE, Palette::ORANGE_LIP);
    parts.videoButton = video.root;
    parts.videoButtonPress = video.button;
    parts.adPriceLabel = video.label;
    // Without this option both pack pointers stay null, so a component that takes them must allow
    // for that.
    if (def.withPackButton) {
        PillParts pack = Pill("PackButton", card, "gift", "Label", Palette::PINK, Palette::PINK_LIP);
        pack.label->SetText("PACK");
        parts.packButton = pack.root;
        parts.packButtonPress = pack.button;
    }

    // The badge leans over the card's top right corner, like a sticker.
    GameObject* badge = UiKit::Element("DiscountBadge", card, {def.size.x * 0.5f - 40.0f, def.size.y * 0.5f - 30.0f},
                                       {130.0f, 76.0f});
    // A turn of -12 degrees about z tilts the badge clockwise. Its label is a child and tilts with
    // it.
    badge->transform()->SetLocalEulerAngles({0.0f, 0.0f, -12.0f});
    UiKit::Card(badge, Palette::NOTIFY, Palette::PINK_LIP, 38.0f, 6.0f)->raycastTarget = false;
    parts.discountLabel = Universal(UiKit::Label("Label", badge, "", 42, Palette::WHITE, {0.0f, 3.0f}, {130.0f, 76.0f}));
    badge->SetActive(false);
    parts.discountBox = badge;

    // The top left corner, opposite the discount badge, so both can be shown together. On a
    // default card the centre is (-110, 150), and the mark reaches 6 units past both edges.
    GameObject* worn = UiKit::Element("WornMark", card, {-def.size.x * 0.5f + 40.0f, def.size.y * 0.5f - 40.0f},
                                      {92.0f, 92.0f});
    UiKit::Circle(worn, Palette::GREEN_LIP)->raycastTarget = false;
    GameObject* ring = UiKit::Element("Face", worn, {0.0f, 3.0f}, {80.0f, 80.0f});
    UiKit::Circle(ring, Palette::GREEN)->raycastTarget = false;
    UiKit::Icon(UiKit::Element("Check", ring, {0.0f, 0.0f}, {56.0f, 56.0f}), "check", Palette::WHITE);
    worn->SetActive(false);
    parts.selectionOverlay = worn;
    return parts;
}

// Run this again after a skin or pack is given a new icon path, since only paths found in the
// database at the time of the call are registered.
void ShopCardLayout::PublishIcons(const GameDatabase& database) {
    for (const SkinDefinition& skin : database.skins) PublishIcon(skin.icon, LookAt(skin.assetPath));
    for (const SkinPackDefinition& pack : database.skinPacks) {
        // An empty pack and a first entry that refers to no skin both end as null, which gives the
        // pack the plain locked-colour circle. Later skins in the list are not tried.
        const SkinDefinition* first = pack.skinList.empty() ? nullptr : pack.skinList.front().Get();
        PublishIcon(pack.icon, first ? LookAt(first->assetPath) : nullptr);
    }
}

}  // namespace Stackfall
