#pragma once

#include "engine/math/Color.h"

namespace OrvexGameUtils {

// Colour equality that tolerates rounding: two colours are the same when the squared distance of their
// four channels is below 1e-10 (engine::Color's own == is exact).
class ColorEquality {
public:
    static constexpr float MAX_SQR_DISTANCE = 1e-10f;

    static bool Equal(const engine::Color& a, const engine::Color& b) {
        const float dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b, da = a.a - b.a;
        return dr * dr + dg * dg + db * db + da * da < MAX_SQR_DISTANCE;
    }
};

}  // namespace OrvexGameUtils
