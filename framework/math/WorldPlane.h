#pragma once

#include <cstdint>

namespace OrvexGameUtils {

// A world plane and its coordinate pair (first, second). Angle 0 points along the second coordinate and
// angle 90 along the first; on XZ that is the racers' heading.
enum class WorldPlane : int32_t {
    XZ = 0,  // (x, z)
    XY = 1,  // (x, y)
    ZY = 2,  // (z, y)
};

}  // namespace OrvexGameUtils
