#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Cloneable.h"

namespace Stackfall {

// Walks its object over the demo's floor by the axes "Horizontal" and "Vertical" (the stick or the keys).
class DemoMover : public engine::Cloneable<DemoMover, engine::Behaviour> {
public:
    float speed = 3.0f;         // world units a second at full tilt
    float areaHalfSize = 4.0f;  // the square it stays in, round the origin

    void Update() override;
};

}  // namespace Stackfall
