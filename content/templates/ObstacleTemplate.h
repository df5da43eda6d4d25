#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/math/Vector3.h"

namespace Stackfall {

class PlayerObstacle;

// Obstacles from primitives: a round black bomb with a lit, sparking fuse, and a purple puddle of goo.
// Each has its trigger, its navigation obstacle, a sound source, a grow-in tweener on its visual and the
// effects it shows when it goes off or is defused.
class ObstacleTemplate {
public:
    // "bomb" or "slowDown" under `floorRoot` at a floor position; none for another kind.
    static PlayerObstacle* Build(const std::string& kind, engine::GameObject* floorRoot, const engine::Vector3& position,
                                 float heading);

private:
    static PlayerObstacle* Bomb(engine::GameObject* root);
    static PlayerObstacle* Puddle(engine::GameObject* root);
    static void Common(engine::GameObject* root, PlayerObstacle* obstacle, const engine::Vector3& size);
};

}  // namespace Stackfall
