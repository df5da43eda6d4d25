/*
 * Sizes a sprite from its pixels and scale, then carries that flat box, centred on the object's
 * origin, into the world.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/core/Transform.h"
#include "engine/render/MeshBounds.h"

namespace engine {

Vector2 SpriteRenderer::worldSize() const {
    // A scale of zero would divide by zero.
    if (!sprite || sprite->pixelsPerUnit <= 0.0f) return Vector2::zero();
    return sprite->size / sprite->pixelsPerUnit;
}

Bounds SpriteRenderer::bounds() const {
    const Vector2 size = worldSize();
    return MeshBounds::ToWorld(Bounds(Vector3::zero(), {size.x, size.y, 0.0f}),
                               transform()->localToWorldMatrix());
}

}  // namespace engine
