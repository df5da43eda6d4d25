/*
 * Pins down the scalar helpers at the inputs where simple formulas go wrong: halves, values too
 * large for int, NaN, negative remainders and angles that cross 360. Most tests are single calls
 * or tables of input and expected result. The SmoothDamp tests instead run a simulation, feeding
 * the returned position and the velocity, updated by reference, into the next step.
 */
#include "engine/math/Mathf.h"

#include <gtest/gtest.h>

#include <climits>
#include <type_traits>

namespace engine {
namespace {

struct RoundCase {
    float value;
    float expected;
};

TEST(MathfTest, RoundTakesHalvesToTheEvenNeighbour) {
    // 0.49999997 catches rounding done as floor(x + 0.5), since that sum rounds up to 1 in float.
    // 8388607.5 lies just below 2^23, above which a float has no fractional part left.
    const RoundCase cases[] = {{0.5f, 0.0f},
                               {1.5f, 2.0f},
                               {2.5f, 2.0f},
                               {3.5f, 4.0f},
                               {-0.5f, 0.0f},
                               {-1.5f, -2.0f},
                               {-2.5f, -2.0f},
                               {0.49999997f, 0.0f},
                               {1.4f, 1.0f},
                               {-1.6f, -2.0f},
                               {8388607.5f, 8388608.0f}};
    for (const RoundCase& c : cases) {
        // The expected 0 for -0.5 also accepts negative zero, as the two compare equal.
        EXPECT_EQ(Mathf::Round(c.value), c.expected) << c.value;
        EXPECT_EQ(Mathf::RoundToInt(c.value), static_cast<int>(c.expected)) << c.value;
    }
}

TEST(MathfTest, IntConversionsSaturateInsteadOfOverflowing) {
    EXPECT_EQ(Mathf::FloorToInt(-0.5f), -1);
    EXPECT_EQ(Mathf::CeilToInt(-0.5f), 0);
    EXPECT_EQ(Mathf::CeilToInt(1.0001f), 2);
    // Casting an out-of-range float to int is undefined behaviour in C++, so the limits have to be
    // applied before the cast.
    EXPECT_EQ(Mathf::FloorToInt(1e10f), INT_MAX);
    EXPECT_EQ(Mathf::RoundToInt(-1e10f), INT_MIN);
    EXPECT_EQ(Mathf::CeilToInt(Mathf::Infinity), INT_MAX);
    // INT_MIN is exactly representable as a float, so this is the lowest input that needs no
    // saturation.
    EXPECT_EQ(Mathf::RoundToInt(-2147483648.0f), INT_MIN);
    // NaN has no nearest limit and maps to 0.
    EXPECT_EQ(Mathf::RoundToInt(Mathf::Infinity - Mathf::Infinity), 0);
}

TEST(MathfTest, LerpClampsTButLerpUnclampedExtrapolates) {
    EXPECT_EQ(Mathf::Lerp(2.0f, 4.0f, 0.5f), 3.0f);
    EXPECT_EQ(Mathf::Lerp(2.0f, 4.0f, -1.0f), 2.0f);
    EXPECT_EQ(Mathf::Lerp(2.0f, 4.0f, 3.0f), 4.0f);
    EXPECT_EQ(Mathf::LerpUnclamped(2.0f, 4.0f, 3.0f), 8.0f);
    EXPECT_EQ(Mathf::InverseLerp(2.0f, 4.0f, 5.0f), 1.0f);
    EXPECT_EQ(Mathf::InverseLerp(2.0f, 4.0f, 3.0f), 0.5f);
    // An empty range would divide by zero; the result is defined as 0.
    EXPECT_EQ(Mathf::InverseLerp(2.0f, 2.0f, 3.0f), 0.0f);
    EXPECT_EQ(Mathf::SmoothStep(2.0f, 4.0f, 0.5f), 3.0f);
    EXPECT_EQ(Mathf::SmoothStep(2.0f, 4.0f, 7.0f), 4.0f);
}

TEST(MathfTest, ClampPicksTheIntOverloadOnlyForAllIntArguments) {
    // A mixed call must not truncate the float: if 0.5 went through the int overload it would
    // become 0.
    static_assert(std::is_same_v<decltype(Mathf::Clamp(0.5f, 0, 1)), float>);
    static_assert(std::is_same_v<decltype(Mathf::Clamp(5, 0, 3)), int>);
    static_assert(std::is_same_v<decltype(Mathf::Max(0, 2.5f)), float>);
    EXPECT_EQ(Mathf::Clamp(1.5f, 0, 1), 1.0f);
    EXPECT_EQ(Mathf::Clamp(-7, 0, 3), 0);
    EXPECT_EQ(Mathf::Max({3.0f, -1.0f, 7.0f}), 7.0f);
    EXPECT_EQ(Mathf::Min({3.0f, -1.0f, 7.0f}), -1.0f);
    // An empty list yields 0 rather than reading a first element.
    EXPECT_EQ(Mathf::Min({}), 0.0f);
}

TEST(MathfTest, SignCountsZeroAsPositive) {
    EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(3.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-1e-30f), -1.0f);
}

// The DeltaAngle test uses the fields as named. The Repeat test reuses the struct with from as the
// value, to as the length and delta as the expected remainder.
struct AngleCase {
    float from;
    float to;
    float delta;
};

TEST(MathfTest, DeltaAngleIsTheSignedShortestTurn) {
    // A half turn is reported as +180, not -180: 540 wraps to 180 and stays positive. -190 is
    // reached sooner by turning +170.
    const AngleCase cases[] = {{10.0f, 350.0f, -20.0f}, {350.0f, 10.0f, 20.0f},  {0.0f, 180.0f, 180.0f},
                               {0.0f, 540.0f, 180.0f},  {0.0f, -190.0f, 170.0f}, {720.0f, 1.0f, 1.0f},
                               {-45.0f, 45.0f, 90.0f},  {90.0f, 90.0f, 0.0f}};
    for (const AngleCase& c : cases) {
        EXPECT_FLOAT_EQ(Mathf::DeltaAngle(c.from, c.to), c.delta) << c.from << " -> " << c.to;
    }
    // The result is not wrapped: 350 plus half of the 20 degree turn is 360. With t clamped to 1
    // the next line ends at 370, not 10.
    EXPECT_FLOAT_EQ(Mathf::LerpAngle(350.0f, 10.0f, 0.5f), 360.0f);
    EXPECT_FLOAT_EQ(Mathf::LerpAngle(350.0f, 10.0f, 2.0f), 370.0f);
    EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350.0f, 10.0f, 5.0f), 355.0f);
    // The step of 30 covers the remaining 20 degrees, so the target is returned as given, 10
    // instead of 370.
    EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350.0f, 10.0f, 30.0f), 10.0f);
}

TEST(MathfTest, RepeatWrapsNegativesToTheTopOfTheRange) {
    const AngleCase cases[] = {{-1.0f, 3.0f, 2.0f}, {-3.0f, 3.0f, 0.0f},       {7.0f, 3.0f, 1.0f},
                               {3.0f, 3.0f, 0.0f},  {-370.0f, 360.0f, 350.0f}, {0.25f, 1.0f, 0.25f}};
    for (const AngleCase& c : cases) {
        EXPECT_FLOAT_EQ(Mathf::Repeat(c.from, c.to), c.delta) << c.from << " mod " << c.to;
    }
    // -1e-6 + 360 rounds to 360 in float, as neighbouring values there are about 3e-5 apart. The
    // upper bound is therefore inclusive.
    const float tiny = Mathf::Repeat(-1e-6f, 360.0f);
    EXPECT_GE(tiny, 0.0f);
    EXPECT_LE(tiny, 360.0f);
    // The wave has period 4: 3.5 is 1.5 past the peak at 2, leaving 0.5. -1 wraps to 3, which
    // gives 1.
    EXPECT_FLOAT_EQ(Mathf::PingPong(3.5f, 2.0f), 0.5f);
    EXPECT_FLOAT_EQ(Mathf::PingPong(-1.0f, 2.0f), 1.0f);
    EXPECT_FLOAT_EQ(Mathf::PingPong(1.0f, 2.0f), 1.0f);
}

TEST(MathfTest, MoveTowardsStopsAtTheTarget) {
    EXPECT_EQ(Mathf::MoveTowards(0.0f, 10.0f, 3.0f), 3.0f);
    EXPECT_EQ(Mathf::MoveTowards(0.0f, -10.0f, 3.0f), -3.0f);
    EXPECT_EQ(Mathf::MoveTowards(9.0f, 10.0f, 3.0f), 10.0f);
    // A negative step moves away from the target.
    EXPECT_EQ(Mathf::MoveTowards(0.0f, 10.0f, -3.0f), -3.0f);
}

TEST(MathfTest, SmoothDampConvergesWithoutOvershoot) {
    struct Case {
        float start, target, smoothTime, maxSpeed;
    };
    // The third case is held back by its speed limit: at 20 units per second, 100 units take at
    // least 250 of the 1000 steps. The last two cover starting at the target and a smoothing time
    // of zero.
    const Case cases[] = {{0.0f, 10.0f, 0.3f, Mathf::Infinity},
                          {10.0f, -5.0f, 0.1f, Mathf::Infinity},
                          {0.0f, 100.0f, 0.5f, 20.0f},
                          {3.0f, 3.0f, 0.2f, Mathf::Infinity},
                          {0.0f, 1.0f, 0.0f, Mathf::Infinity}};
    for (const Case& c : cases) {
        float current = c.start;
        // Must persist across the steps, because SmoothDamp reads and updates it. Resetting it
        // inside the loop would restart the motion each time.
        float velocity = 0.0f;
        const float dt = 0.02f;
        for (int step = 0; step < 1000; ++step) {
            const float before = current;
            current = Mathf::SmoothDamp(current, c.target, velocity, c.smoothTime, c.maxSpeed, dt);
            ASSERT_FALSE(Mathf::IsNaN(current));
            // Never past the target, and never faster than the speed limit allows.
            EXPECT_GE((current - c.target) * (c.start - c.target), -1e-4f) << c.start << " -> " << c.target;
            // With an infinite limit this bound is infinite too, so it only constrains the capped
            // case.
            EXPECT_LE(Mathf::Abs(current - before), c.maxSpeed * dt * 1.0001f + 1e-6f);
        }
        EXPECT_NEAR(current, c.target, 1e-3f) << c.start << " -> " << c.target;
        EXPECT_NEAR(velocity, 0.0f, 1e-2f);
    }
}

TEST(MathfTest, SmoothDampWithoutElapsedTimeChangesNothing) {
    float velocity = 2.0f;
    // Deriving velocity as distance over time would divide by zero here; position and velocity
    // must both come back unchanged, whether or not the target is already reached.
    EXPECT_EQ(Mathf::SmoothDamp(1.0f, 1.0f, velocity, 0.3f, Mathf::Infinity, 0.0f), 1.0f);
    EXPECT_EQ(Mathf::SmoothDamp(1.0f, 5.0f, velocity, 0.3f, Mathf::Infinity, 0.0f), 1.0f);
    EXPECT_EQ(velocity, 2.0f);
    float angleVelocity = 0.0f;
    float angle = 350.0f;
    for (int i = 0; i < 500; ++i)
        angle = Mathf::SmoothDampAngle(angle, 10.0f, angleVelocity, 0.2f, 1000.0f, 0.02f);
    EXPECT_NEAR(angle, 370.0f, 1e-2f);  // went the short way through 360
}

TEST(MathfTest, ApproximatelyScalesWithMagnitude) {
    EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0000001f));
    EXPECT_FALSE(Mathf::Approximately(1.0f, 1.00001f));
    // A gap of 0.5 is only 5e-7 of a million, while the rejected 1e-5 above is twenty times larger
    // in relative terms.
    EXPECT_TRUE(Mathf::Approximately(1e6f, 1e6f + 0.5f));
    EXPECT_TRUE(Mathf::Approximately(0.0f, 0.0f));
    EXPECT_FALSE(Mathf::Approximately(0.0f, 1e-30f));
    EXPECT_TRUE(Mathf::IsNaN(Mathf::Sqrt(-1.0f)));
}

}  // namespace
}  // namespace engine
