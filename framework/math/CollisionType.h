#pragma once

#include <cstdint>

namespace OrvexGameUtils {

enum class CollisionType : int32_t {
    None = 0,
    AtStart = 1,  // the spheres already overlap when the interval begins
    MidWay = 2,   // they first touch inside the interval
};

}  // namespace OrvexGameUtils
