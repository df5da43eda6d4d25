#pragma once

#include "engine/core/Cloneable.h"
#include "framework/ComponentBase.h"

namespace Stackfall {

// A point the computer racers steer to: a bridge's entrance or exit, a trampoline's target. Only its
// position is read.
class AIWayPoint : public engine::Cloneable<AIWayPoint, OrvexGameUtils::ComponentBase> {
public:
    float rad = 0.4f;
};

}  // namespace Stackfall
