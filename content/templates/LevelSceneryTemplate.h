#pragma once

#include <string>

#include "engine/math/Vector3.h"

namespace engine {
class GameObject;
}

namespace Stackfall {

// Scenery around a level, for the look only (no collider, no navigation): islands with trees on water,
// rock stacks on canyon ground, clouds under a sky fortress. Placed in a fixed pattern on a ring outside
// the level's floors, so a level looks the same each time and draws no random numbers.
class LevelSceneryTemplate {
public:
    // kind: "islands", "rocks" or "clouds"; `center` and `halfExtent` (x and z) are the floors' footprint.
    static void Build(const std::string& kind, const engine::Vector3& center, const engine::Vector3& halfExtent,
                      float groundHeight);

private:
    static void Island(engine::GameObject* root, float size, int seed);
    static void Rocks(engine::GameObject* root, float size, int seed);
    static void Cloud(engine::GameObject* root, float size, int seed);
};

}  // namespace Stackfall
