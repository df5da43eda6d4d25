#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace engine {
class BoxCollider;
class GameObject;
}

namespace Stackfall {

// A floor's body, made under its root (the centre of its top face): a slab with a tiled top in the map's
// colours, solid on the ground layer and tagged walkable for the navigation bake, a pillar down towards the
// ground, and the trigger volume over the walkable area that counts racers on the floor.
class FloorTemplate {
public:
    static constexpr float VOLUME_HEIGHT = 3.0f;
    static constexpr float TILE = 2.0f;

    // Returns the trigger volume.
    static engine::BoxCollider* Build(engine::GameObject* root, const engine::Vector3& size,
                                      const engine::Color& top, const engine::Color& side, float groundHeight);
};

}  // namespace Stackfall
