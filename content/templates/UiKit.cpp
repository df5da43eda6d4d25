/*
 * Builds menu elements as small trees of UI objects. Element, Anchored and Fill create an object
 * and place its rectangle, Paint, Circle and Icon give an object its looks, and the cards,
 * captions and buttons combine the two. Creation order matters throughout, since later siblings
 * draw over earlier ones. Decorative parts have raycastTarget switched off, so that in a button
 * only the lip on the root object catches the pointer. Sprites for rounded boxes and circles are
 * cached in statics and shared by all elements.
 */
#include "content/templates/UiKit.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/app/BounceOnPress.h"

namespace Stackfall {
namespace {

using engine::Color;
using engine::Vector2;

// Lip-to-face depth of candy buttons.
constexpr float BUTTON_DEPTH = 16.0f;

}  // namespace

engine::RectTransform* UiKit::RectOf(engine::GameObject* gameObject) {
    return engine::RectTransform::Ensure(gameObject);
}

engine::GameObject* UiKit::Element(const std::string& name, engine::GameObject* parent, Vector2 position,
                                   Vector2 size) {
    // A null parent makes a root object. Anchors and pivot are left as RectOf provides them.
    engine::GameObject* go = engine::GameObject::Create(name, parent ? parent->transform() : nullptr);
    engine::RectTransform* rect = RectOf(go);
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(position);
    return go;
}

engine::GameObject* UiKit::Anchored(const std::string& name, engine::GameObject* parent, Vector2 anchor,
                                    Vector2 position, Vector2 size) {
    engine::GameObject* go = engine::GameObject::Create(name, parent ? parent->transform() : nullptr);
    engine::RectTransform* rect = RectOf(go);
    rect->SetAnchorMin(anchor);
    rect->SetAnchorMax(anchor);
    // With the pivot on the anchor, the position is the offset of that same corner or edge: anchor
    // {1, 1} and position {16, 8} push the top right corner 16 right of and 8 above the parent's.
    rect->SetPivot(anchor);
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(position);
    return go;
}

engine::GameObject* UiKit::Fill(const std::string& name, engine::GameObject* parent, float margin) {
    engine::GameObject* go = engine::GameObject::Create(name, parent ? parent->transform() : nullptr);
    engine::RectTransform* rect = RectOf(go);
    rect->SetAnchorMin({0.0f, 0.0f});
    rect->SetAnchorMax({1.0f, 1.0f});
    // With stretched anchors the size delta is added to the parent's size: a margin of 10 in a
    // parent 300 wide gives 300 - 20 = 280.
    rect->SetSizeDelta({-2.0f * margin, -2.0f * margin});
    rect->SetAnchoredPosition({0.0f, 0.0f});
    return go;
}

std::shared_ptr<engine::Sprite> UiKit::RoundedSprite(float radius) {
    // Shared assets: one sprite per corner radius.
    static std::map<float, std::shared_ptr<engine::Sprite>> sprites;
    // A reference into the map: a new radius inserts an empty pointer, and the assignment below
    // fills that entry for later calls.
    auto& sprite = sprites[radius];
    if (!sprite)
        sprite = engine::Sprite::RoundedBox("Rounded" + std::to_string(static_cast<int>(radius)),
                                            {4.0f * radius, 4.0f * radius}, radius);
    return sprite;
}

engine::Image* UiKit::Paint(engine::GameObject* gameObject, const Color& color, float radius) {
    auto* image = gameObject->AddComponent<engine::Image>();
    if (radius > 0.0f) {
        image->sprite = RoundedSprite(radius);
        // Slicing keeps the corners at their own size when the box is stretched. With radius 0 no
        // sprite is set at all.
        image->type = engine::Image::Type::Sliced;
    }
    image->SetColor(color);
    return image;
}

engine::Image* UiKit::Circle(engine::GameObject* gameObject, const Color& color) {
    static const std::shared_ptr<engine::Sprite> circle = engine::Sprite::Circle("Circle", 256.0f);
    auto* image = gameObject->AddComponent<engine::Image>();
    image->sprite = circle;
    // Keeps the disc round even when the rectangle is not square.
    image->preserveAspect = true;
    image->SetColor(color);
    return image;
}

void UiKit::Icon(engine::GameObject* gameObject, const std::string& iconId, const Color& color) {
    // A composed glyph is made of child shapes, so the object itself gets an image only when the
    // id is not one of those.
    if (ComposeGlyph(gameObject, iconId, color)) return;
    auto* image = gameObject->AddComponent<engine::Image>();
    image->sprite = engine::Sprite::Icon(iconId, iconId, {128.0f, 128.0f});
    image->preserveAspect = true;
    image->raycastTarget = false;
    image->SetColor(color);
}

// Draws the glyph from child boxes and discs, later ones on top. Offsets and sizes are fractions
// of the object's shorter side, measured from its centre, so with a side of 100 the list's dot
// lands 34 left and is 18 wide. Returns false, with nothing created, for an id it doesn't know.
bool UiKit::ComposeGlyph(engine::GameObject* gameObject, const std::string& iconId, const Color& color) {
    // Reads the size delta, so the object needs a fixed size as Element gives it; on a stretched
    // one this is not the real size.
    const float s = std::min(RectOf(gameObject)->sizeDelta().x, RectOf(gameObject)->sizeDelta().y);
    auto box = [&](const char* name, Vector2 at, Vector2 size, float radius, const Color& c) {
        Paint(Element(name, gameObject, at * s, size * s), c, radius * s)->raycastTarget = false;
    };
    auto disc = [&](const char* name, Vector2 at, float size, const Color& c) {
        Circle(Element(name, gameObject, at * s, {size * s, size * s}), c)->raycastTarget = false;
    };
    // Translucent black darkens whatever lies beneath, so details show up in any glyph colour but
    // black.
    const Color shade = {0.0f, 0.0f, 0.0f, 0.22f};
    if (iconId == "list") {
        for (int i = 0; i < 3; ++i) {
            const float y = 0.3f - 0.3f * static_cast<float>(i);
            disc("Dot", {-0.34f, y}, 0.18f, color);
            box("Bar", {0.1f, y}, {0.6f, 0.16f}, 0.08f, color);
        }
    } else if (iconId == "gift") {
        // The bows come first so that the lid covers their lower ends.
        disc("BowLeft", {-0.14f, 0.36f}, 0.28f, color);
        disc("BowRight", {0.14f, 0.36f}, 0.28f, color);
        box("Box", {0.0f, -0.16f}, {0.74f, 0.56f}, 0.08f, color);
        box("Lid", {0.0f, 0.17f}, {0.9f, 0.2f}, 0.06f, color);
        box("Ribbon", {0.0f, -0.05f}, {0.14f, 0.8f}, 0.0f, shade);
    } else if (iconId == "gear") {
        for (int i = 0; i < 8; ++i) {
            // An eighth of a turn in radians. The teeth are centred 0.38 out and the wheel's
            // radius is 0.37, so the wheel drawn afterwards hides their inner halves.
            const float a = 0.785398f * static_cast<float>(i);
            box("Tooth", {0.38f * std::cos(a), 0.38f * std::sin(a)}, {0.22f, 0.22f}, 0.04f, color);
        }
        disc("Wheel", {0.0f, 0.0f}, 0.74f, color);
        disc("Hole", {0.0f, 0.0f}, 0.3f, shade);
    } else if (iconId == "person") {
        disc("Head", {0.0f, 0.2f}, 0.44f, color);
        box("Body", {0.0f, -0.3f}, {0.8f, 0.38f}, 0.19f, color);
    } else {
        return false;
    }
    return true;
}

engine::Image* UiKit::Card(engine::GameObject* gameObject, const Color& face, const Color& edge, float radius,
                           float depth) {
    // Children draw after their parent, so edge and face are two children in that order.
    engine::GameObject* edgeObject = Fill("Edge", gameObject);
    // Same size as the face but moved down, so only a strip of the given depth shows below it.
    RectOf(edgeObject)->SetAnchoredPosition({0.0f, -depth});
    Paint(edgeObject, edge, radius)->raycastTarget = false;
    engine::GameObject* faceObject = Fill("Face", gameObject);
    return Paint(faceObject, face, radius);
}

engine::Text* UiKit::Label(const std::string& name, engine::GameObject* parent, const std::string& text,
                           int fontSize, const Color& color, Vector2 position, Vector2 size,
                           engine::TextAnchor alignment, bool bold) {
    engine::GameObject* go = Element(name, parent, position, size);
    auto* label = go->AddComponent<engine::Text>();
    label->SetText(text);
    label->fontSize = fontSize;
    label->alignment = alignment;
    label->bold = bold;
    // Lets presses pass through the text to the button behind it.
    label->raycastTarget = false;
    label->SetColor(color);
    return label;
}

engine::Text* UiKit::Headline(const std::string& name, engine::GameObject* parent, const std::string& text,
                              int fontSize, Vector2 position, Vector2 size) {
    engine::GameObject* holder = Element(name, parent, position, size);
    // Made first so that it lies behind the face. Only the face is returned, so changing the
    // caption later means updating this label as well.
    Label("Shadow", holder, text, fontSize, {0.10f, 0.06f, 0.30f, 0.45f}, {0.0f, -10.0f}, size);
    engine::Text* face = Label("Text", holder, text, fontSize, Palette::WHITE, {0.0f, 0.0f}, size);
    return face;
}

engine::Button* UiKit::PillButton(const std::string& name, engine::GameObject* parent,
                                  const std::string& caption, Vector2 position, Vector2 size,
                                  const Color& face, const Color& lip, int fontSize) {
    engine::GameObject* go = Element(name, parent, position, size);
    // The lip catches the pointer over the whole button, face included.
    Paint(go, lip, size.y * 0.5f);
    engine::GameObject* faceObject = Fill("Face", go);
    // Shorter than the lip by the depth and raised by half of it, so the tops line up and the lip
    // shows only below. At height 160 the face is 144 high, moved up 8, with 16 of lip under it.
    RectOf(faceObject)->SetSizeDelta({0.0f, -BUTTON_DEPTH});
    RectOf(faceObject)->SetAnchoredPosition({0.0f, BUTTON_DEPTH * 0.5f});
    engine::Image* faceImage = Paint(faceObject, face, (size.y - BUTTON_DEPTH) * 0.5f);
    faceImage->raycastTarget = false;
    engine::GameObject* shine = Anchored("Shine", faceObject, {0.5f, 1.0f}, {0.0f, -10.0f},
                                         {size.x - size.y * 0.6f, (size.y - BUTTON_DEPTH) * 0.28f});
    Paint(shine, {1.0f, 1.0f, 1.0f, 0.22f}, (size.y - BUTTON_DEPTH) * 0.14f)->raycastTarget = false;
    if (!caption.empty()) {
        Label("Label", faceObject, caption, fontSize, Palette::WHITE, {0.0f, 0.0f}, size);
    }
    auto* button = go->AddComponent<engine::Button>();
    // The press tint goes to the face, while the lip keeps its colour.
    button->targetGraphic = faceImage;
    go->AddComponent<UI::BounceOnPress>();
    return button;
}

engine::Button* UiKit::RoundButton(const std::string& name, engine::GameObject* parent,
                                   const std::string& iconId, const std::string& caption, Vector2 position,
                                   float diameter, const Color& face, const Color& lip) {
    engine::GameObject* go = Element(name, parent, position, {diameter, diameter});
    Circle(go, lip);
    engine::GameObject* faceObject = Fill("Face", go);
    // At diameter 200 the face is 192 across and sits 6.4 higher, leaving 4 of lip at each side
    // and 10.4 below.
    RectOf(faceObject)->SetSizeDelta({-BUTTON_DEPTH * 0.5f, -BUTTON_DEPTH * 0.5f});
    RectOf(faceObject)->SetAnchoredPosition({0.0f, BUTTON_DEPTH * 0.4f});
    engine::Image* faceImage = Circle(faceObject, face);
    faceImage->raycastTarget = false;
    engine::GameObject* icon = Element("Icon", faceObject, {0.0f, 0.0f}, {diameter * 0.5f, diameter * 0.5f});
    Icon(icon, iconId);
    if (!caption.empty()) {
        // Centred 30 below the circle's bottom edge; being 50 high, it starts 5 under the button.
        Label("Caption", go, caption, 34, Palette::WHITE, {0.0f, -diameter * 0.5f - 30.0f},
              {diameter + 80.0f, 50.0f});
    }
    auto* button = go->AddComponent<engine::Button>();
    button->targetGraphic = faceImage;
    go->AddComponent<UI::BounceOnPress>();
    return button;
}

// Meant for a finished pill or round button: it recolours the lip, the face and the bounce those
// add, and skips whichever is absent. Call it once per button, since each call adds another tag.
void UiKit::ComingSoon(engine::Button* button) {
    button->SetInteractable(false);
    engine::GameObject* go = button->gameObject();
    if (auto* lip = go->GetComponent<engine::Image>()) lip->SetColor(Palette::LOCKED_LIP);
    if (auto* face = button->targetGraphic.Get()) face->SetColor(Palette::LOCKED);
    button->disabledColor = Color::white();  // the grey colours above are the disabled look
    if (auto* bounce = go->GetComponent<UI::BounceOnPress>()) bounce->SetEnabled(false);
    // Hangs over the button's top right corner by 16 and 8. As the last child added, it draws over
    // the face.
    engine::GameObject* tag = Anchored("SoonTag", go, {1.0f, 1.0f}, {16.0f, 8.0f}, {96.0f, 40.0f});
    Paint(tag, Palette::INK, 20.0f)->raycastTarget = false;
    Label("Label", tag, "SOON", 24, Palette::WHITE, {0.0f, 0.0f}, {96.0f, 40.0f});
}

}  // namespace Stackfall
