#pragma once

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {
class GameObject;
}

namespace Stackfall {

class FinishArea;

// The finish on the last floor: a chequered pad under a chequered arch with a gold banner, and the finish
// zone's trigger box over it that a racer runs into to win.
class LevelFinishTemplate {
public:
    static FinishArea* Build(engine::GameObject* floorRoot, const engine::Vector3& position,
                             const engine::Vector3& size, float heading);
};

}  // namespace Stackfall
