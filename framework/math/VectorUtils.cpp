/*
 * Builds a randomly scattered unit direction by pitching forward first and turning it about the
 * vertical afterwards, so the heading leaves the tilt unchanged; a half range of 0 removes that
 * angle's scatter.
 */
#include "framework/math/VectorUtils.h"

#include "engine/core/Random.h"
#include "engine/math/Quaternion.h"

namespace OrvexGameUtils {

engine::Vector3 VectorUtils::GetExplosionDirection(float yAngle, float yHalfRange, float xAngle,
                                                   float xHalfRange) {
    const float yOffset = engine::Random::Range(-yHalfRange, yHalfRange);
    const float xOffset = engine::Random::Range(-xHalfRange, xHalfRange);
    const engine::Vector3 pitched =
        engine::Quaternion::Euler(xAngle + xOffset, 0.0f, 0.0f) * engine::Vector3::forward();
    return engine::Quaternion::Euler(0.0f, yAngle + yOffset, 0.0f) * pitched;
}

}  // namespace OrvexGameUtils
