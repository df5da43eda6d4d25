/*
 * Supplies tolerance checks for vectors, rotations and angles to the math tests. The two assertion
 * helpers return a gtest AssertionResult, so EXPECT_TRUE prints the values and the gap on failure.
 * AngleGap returns a plain number that the caller compares with its own limit.
 */
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine::testing {

// The tolerance applies to each axis separately, not to the distance. A NaN component fails,
// because comparisons with NaN are false.
inline ::testing::AssertionResult VectorNear(const Vector3& actual, const Vector3& expected,
                                             float tolerance) {
    const Vector3 d = actual - expected;
    if (std::fabs(d.x) <= tolerance && std::fabs(d.y) <= tolerance && std::fabs(d.z) <= tolerance) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") is not within " << tolerance
           << " of (" << expected.x << ", " << expected.y << ", " << expected.z << ")";
}

// Same orientation: q and -q count as equal.
inline ::testing::AssertionResult SameRotation(const Quaternion& actual, const Quaternion& expected,
                                               float toleranceDegrees) {
    // Computed here in double rather than through Quaternion::Angle, which is itself under test.
    const auto dot4 = [](const Quaternion& a, const Quaternion& b) {
        const auto d = [](float v) { return static_cast<double>(v); };
        return d(a.x) * d(b.x) + d(a.y) * d(b.y) + d(a.z) * d(b.z) + d(a.w) * d(b.w);
    };
    // Dividing by both lengths lets callers pass quaternions that are not of unit length.
    const double dot = dot4(actual, expected) / std::sqrt(dot4(actual, actual) * dot4(expected, expected));
    // The dot product is the cosine of half the angle, hence the doubling: 0.7071 gives 45, so 90
    // degrees. Rounding can push it just above 1, where acos would return NaN.
    const double angle = 2.0 * std::acos(std::fmin(1.0, std::fabs(dot))) * 180.0 / std::numbers::pi;
    if (angle <= static_cast<double>(toleranceDegrees)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "(" << actual.x << ", " << actual.y << ", " << actual.z << ", " << actual.w << ") is " << angle
           << " degrees from (" << expected.x << ", " << expected.y << ", " << expected.z << ", "
           << expected.w << ")";
}

// Difference of two angles in degrees, modulo 360.
inline float AngleGap(float a, float b) {
    // For 350 and 10 the difference is 340, which folds to 20.
    const float d = std::fmod(std::fabs(a - b), 360.0f);
    return d > 180.0f ? 360.0f - d : d;
}

}  // namespace engine::testing
