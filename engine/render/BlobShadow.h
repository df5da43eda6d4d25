#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Cloneable.h"
#include "engine/math/Vector3.h"

namespace engine {

// A soft dark disc lying flat under an object (racers, bricks): the shadow a small mobile game affords.
// It sits at the object's position plus offset, so objects are built with their pivot at their base.
class BlobShadow : public Cloneable<BlobShadow, Behaviour> {
public:
    float radius = 0.5f;  // world units
    float opacity = 0.4f;
    Vector3 offset = {0.0f, 0.02f, 0.0f};  // world units; the lift keeps the disc off the floor it lies on
};

}  // namespace engine
