#pragma once

#include <cstdint>
#include <random>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

// The one global random generator. The game never seeds it; tests and tools do, for repeatable runs.
class Random {
public:
    static void InitState(uint32_t seed);
    // A float in [a, b]: both ends can be drawn.
    static float Range(float a, float b);
    // An integer in [a, b); a when b <= a.
    static int Range(int a, int b);
    static float value();  // [0, 1]
    static Vector2 insideUnitCircle();
    static Vector3 insideUnitSphere();
    static Vector3 onUnitSphere();

private:
    static std::mt19937& Generator();
};

}  // namespace engine
