#pragma once

#include <memory>

#include "engine/core/Cloneable.h"
#include "engine/math/Color.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Sprite.h"

namespace engine {

// A flat picture in the world (in the object's XY plane, facing -Z), tinted by color.
class SpriteRenderer : public Cloneable<SpriteRenderer, Renderer> {
public:
    std::shared_ptr<const Sprite> sprite;  // a shared asset
    Color color = Color::white();
    bool flipX = false;
    bool flipY = false;

    // Size in world units: the sprite's pixels over its pixels per unit.
    Vector2 worldSize() const;
    Bounds bounds() const override;
};

}  // namespace engine
