#pragma once

#include "engine/animation/AnimationEventTable.h"

namespace engine {

// Implemented by components that take animation events from an animator on their object.
class AnimationEventReceiver {
public:
    virtual ~AnimationEventReceiver() = default;
    virtual const AnimationEventTable& animationEvents() const = 0;
};

}  // namespace engine
