#pragma once

#include "content/level/BridgeCourse.h"

namespace engine {
class GameObject;
}

namespace Stackfall {

// What stands along a bridge besides its steps, made under the bridge's object: rails on both sides (solid,
// so racers stay on the bridge), dashes that show the course of steps not built yet, and the
// navigation-only ramp that lets the bake join the two floors.
class BridgeDressing {
public:
    static constexpr float RAIL_HEIGHT = 0.9f;
    static constexpr float NAV_OVERLAP = 0.6f;  // how far the ramp reaches onto each floor

    static void Build(engine::GameObject* bridge, const BridgeCourse& course, float width);

private:
    static void Rails(engine::GameObject* bridge, const BridgeCourse& course, float width);
    static void CourseMarks(engine::GameObject* bridge, const BridgeCourse& course, float width);
    static void NavigationRamp(engine::GameObject* bridge, const BridgeCourse& course, float width);
};

}  // namespace Stackfall
