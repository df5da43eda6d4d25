#pragma once

#include <memory>
#include <string>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector4.h"

namespace engine {

// A picture asset. The art is procedural, so most sprites describe a shape the platform draws (a rounded
// box, a circle, a named icon); a sprite may instead name an image file. Sprites are shared assets, not
// scene objects: images and renderers hold them through std::shared_ptr.
class Sprite {
public:
    enum class Shape { Image, RoundedBox, Circle, Icon };

    static std::shared_ptr<Sprite> RoundedBox(std::string name, Vector2 size, float cornerRadius);
    static std::shared_ptr<Sprite> Circle(std::string name, float diameter);
    static std::shared_ptr<Sprite> Icon(std::string name, std::string iconId, Vector2 size);
    static std::shared_ptr<Sprite> FromFile(std::string name, std::string imagePath, Vector2 size);

    std::string name = "Sprite";
    Vector2 size = {100.0f, 100.0f};  // pixels
    float pixelsPerUnit = 100.0f;
    Vector4 border;  // left, bottom, right, top insets in pixels kept unstretched when sliced
    Shape shape = Shape::RoundedBox;
    float cornerRadius = 0.0f;    // pixels, rounded boxes
    std::string iconId;           // icons: a name the platform draws (e.g. "coin", "lock", "star")
    std::string imagePath;        // images: a file relative to the content folder
    Color tint = Color::white();  // the shape's own colour, multiplied by the graphic's
};

}  // namespace engine
