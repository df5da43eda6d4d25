#pragma once

#include "engine/math/Vector3.h"

namespace OrvexGameUtils {

class VectorUtils {
public:
    // A unit direction: forward pitched by xAngle plus a random offset (positive tilts downwards), then
    // turned to the heading yAngle plus a random offset. The heading offset is drawn first.
    static engine::Vector3 GetExplosionDirection(float yAngle, float yHalfRange, float xAngle,
                                                 float xHalfRange);
};

}  // namespace OrvexGameUtils
