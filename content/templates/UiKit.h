#pragma once

#include <memory>
#include <string>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TextAnchor.h"

namespace engine {
class Button;
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace Stackfall {

// The look of the game's menus in one place: its colours, rounded shapes and the few element kinds every
// screen is built from. Sizes are canvas units of a 1080 x 1920 portrait screen.
class UiKit {
public:
    struct Palette {
        static constexpr engine::Color SKY_TOP = {0.29f, 0.45f, 0.96f};
        static constexpr engine::Color SKY_BOTTOM = {0.42f, 0.27f, 0.85f};
        static constexpr engine::Color CARD = {1.0f, 1.0f, 1.0f};
        static constexpr engine::Color CARD_SHADE = {0.80f, 0.83f, 0.93f};
        static constexpr engine::Color OVERLAY = {0.08f, 0.07f, 0.25f, 0.55f};
        static constexpr engine::Color GREEN = {0.32f, 0.84f, 0.40f};
        static constexpr engine::Color GREEN_LIP = {0.16f, 0.58f, 0.24f};
        static constexpr engine::Color ORANGE = {1.0f, 0.62f, 0.16f};
        static constexpr engine::Color ORANGE_LIP = {0.82f, 0.40f, 0.06f};
        static constexpr engine::Color BLUE = {0.22f, 0.62f, 1.0f};
        static constexpr engine::Color BLUE_LIP = {0.10f, 0.38f, 0.80f};
        static constexpr engine::Color PINK = {1.0f, 0.36f, 0.55f};
        static constexpr engine::Color PINK_LIP = {0.76f, 0.18f, 0.36f};
        static constexpr engine::Color GOLD = {1.0f, 0.80f, 0.18f};
        static constexpr engine::Color GOLD_LIP = {0.85f, 0.55f, 0.05f};
        static constexpr engine::Color LOCKED = {0.60f, 0.63f, 0.72f};
        static constexpr engine::Color LOCKED_LIP = {0.42f, 0.44f, 0.53f};
        static constexpr engine::Color INK = {0.15f, 0.15f, 0.33f};
        static constexpr engine::Color INK_SOFT = {0.42f, 0.44f, 0.60f};
        static constexpr engine::Color WHITE = {1.0f, 1.0f, 1.0f};
        static constexpr engine::Color NOTIFY = {1.0f, 0.24f, 0.24f};
    };

    // A bare element: centred on its anchor point with this size.
    static engine::GameObject* Element(const std::string& name, engine::GameObject* parent,
                                       engine::Vector2 position, engine::Vector2 size);
    // An element at a point of its parent (anchor and pivot both there, e.g. {0.5, 1} is top centre).
    static engine::GameObject* Anchored(const std::string& name, engine::GameObject* parent,
                                        engine::Vector2 anchor, engine::Vector2 position,
                                        engine::Vector2 size);
    // An element filling its parent, less a margin on each side.
    static engine::GameObject* Fill(const std::string& name, engine::GameObject* parent, float margin = 0.0f);

    // A rounded box in one colour on the object; radius 0 gives a plain rectangle.
    static engine::Image* Paint(engine::GameObject* gameObject, const engine::Color& color, float radius);
    static engine::Image* Circle(engine::GameObject* gameObject, const engine::Color& color);
    // A symbol filling the object: "list", "gift", "gear" and "person" are drawn from shapes here, any
    // other id is left to the platform ("coin", "star", "lock", "play", "back", "check", "heart", "home").
    static void Icon(engine::GameObject* gameObject, const std::string& iconId,
                     const engine::Color& color = Palette::WHITE);
    // A card: a rounded face over a darker copy of itself, a little lower, that reads as its edge; both are
    // children filling the object. Returns the face.
    static engine::Image* Card(engine::GameObject* gameObject, const engine::Color& face,
                               const engine::Color& edge, float radius, float depth = 14.0f);

    static engine::Text* Label(const std::string& name, engine::GameObject* parent, const std::string& text,
                               int fontSize, const engine::Color& color, engine::Vector2 position,
                               engine::Vector2 size,
                               engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter,
                               bool bold = true);
    // Big chunky caption with a soft drop shadow.
    static engine::Text* Headline(const std::string& name, engine::GameObject* parent,
                                  const std::string& text, int fontSize, engine::Vector2 position,
                                  engine::Vector2 size);

    // A candy button: a face on a darker lip, a bold caption. The button tints its face when pressed.
    static engine::Button* PillButton(const std::string& name, engine::GameObject* parent,
                                      const std::string& caption, engine::Vector2 position,
                                      engine::Vector2 size, const engine::Color& face,
                                      const engine::Color& lip, int fontSize = 72);
    // A round button with an icon and a small caption under it.
    static engine::Button* RoundButton(const std::string& name, engine::GameObject* parent,
                                       const std::string& iconId, const std::string& caption,
                                       engine::Vector2 position, float diameter, const engine::Color& face,
                                       const engine::Color& lip);
    // A button that cannot be used yet: greyed, not interactable, with a "SOON" tag.
    static void ComingSoon(engine::Button* button);

    static engine::RectTransform* RectOf(engine::GameObject* gameObject);

private:
    static std::shared_ptr<engine::Sprite> RoundedSprite(float radius);
    static bool ComposeGlyph(engine::GameObject* gameObject, const std::string& iconId,
                             const engine::Color& color);
};

}  // namespace Stackfall
