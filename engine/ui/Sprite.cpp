/*
 * Builds sprites of each shape as shared objects. Each factory fills only the fields its shape
 * needs and leaves the others at their defaults, such as pixelsPerUnit and tint.
 */
#include "engine/ui/Sprite.h"

#include <utility>

namespace engine {

std::shared_ptr<Sprite> Sprite::RoundedBox(std::string name, Vector2 size, float cornerRadius) {
    auto sprite = std::make_shared<Sprite>();
    sprite->name = std::move(name);
    sprite->size = size;
    sprite->shape = Shape::RoundedBox;
    sprite->cornerRadius = cornerRadius;
    // Insets equal to the radius keep the round corners unstretched when sliced; a radius of 12
    // gives 12 on each side.
    sprite->border = {cornerRadius, cornerRadius, cornerRadius, cornerRadius};
    return sprite;
}

std::shared_ptr<Sprite> Sprite::Circle(std::string name, float diameter) {
    auto sprite = std::make_shared<Sprite>();
    sprite->name = std::move(name);
    sprite->size = {diameter, diameter};
    sprite->shape = Shape::Circle;
    return sprite;
}

std::shared_ptr<Sprite> Sprite::Icon(std::string name, std::string iconId, Vector2 size) {
    auto sprite = std::make_shared<Sprite>();
    sprite->name = std::move(name);
    sprite->size = size;
    sprite->shape = Shape::Icon;
    // The id is only stored here, not looked up.
    sprite->iconId = std::move(iconId);
    return sprite;
}

std::shared_ptr<Sprite> Sprite::FromFile(std::string name, std::string imagePath, Vector2 size) {
    auto sprite = std::make_shared<Sprite>();
    sprite->name = std::move(name);
    sprite->size = size;
    sprite->shape = Shape::Image;
    // Only the path is recorded; no file is opened at this point.
    sprite->imagePath = std::move(imagePath);
    return sprite;
}

}  // namespace engine
