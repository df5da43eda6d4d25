#pragma once

#include "engine/core/GameObject.h"
#include "engine/math/Vector3.h"

namespace Stackfall {

class Trampoline;
class AIWayPoint;

// A springy round pad from primitives: a dark rim on short legs around a bright stretched top with a
// ring of springs, a trigger on the top that launches a racer, and the boing it plays.
class TrampolineTemplate {
public:
    static constexpr float RADIUS = 1.1f;
    static constexpr float HEIGHT = 0.45f;

    // The pad under `floorRoot` at a floor position, throwing racers at `target` with `jumpSpeed`.
    static Trampoline* Build(engine::GameObject* floorRoot, const engine::Vector3& position,
                             AIWayPoint* target, float jumpSpeed);
};

}  // namespace Stackfall
