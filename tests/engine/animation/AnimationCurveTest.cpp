#include "engine/animation/AnimationCurve.h"

#include <gtest/gtest.h>

#include <limits>

namespace engine {
namespace {

struct Sample {
    float time;
    float expected;
};

TEST(AnimationCurveTest, EvaluatesKeysSegmentsAndClampsOutside) {
    // Slope 2 on both sides of the middle key: the segments are cubic, not linear.
    const AnimationCurve curve{{0.0f, 0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 2.0f, 2.0f}, {3.0f, 0.0f, 0.0f, 0.0f}};
    const Sample samples[] = {
        {-5.0f, 0.0f},  // before the first key: its value
        {0.0f, 0.0f},
        {1.0f, 1.0f},
        {3.0f, 0.0f},
        // s = 0.5 on [0, 1]: h00*0 + h10*1*0 + h01*1 + h11*1*2 = 0.5 - 0.25 = 0.25
        {0.5f, 0.25f},
        // s = 0.5 on [1, 3]: h00*1 + h10*2*2 = 0.5 + 0.125 * 4 = 1.0
        {2.0f, 1.0f},
        {10.0f, 0.0f},  // after the last key: its value
    };
    for (const Sample& s : samples) EXPECT_NEAR(curve.Evaluate(s.time), s.expected, 1e-6f) << s.time;
}

TEST(AnimationCurveTest, FactoriesGiveLineEaseAndConstant) {
    const AnimationCurve line = AnimationCurve::Linear(0.0f, 0.0f, 2.0f, 4.0f);
    const AnimationCurve ease = AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
    const AnimationCurve flat = AnimationCurve::Constant(0.0f, 1.0f, 0.7f);
    for (float t = 0.0f; t <= 2.0f; t += 0.25f) EXPECT_NEAR(line.Evaluate(t), 2.0f * t, 1e-5f) << t;
    EXPECT_NEAR(ease.Evaluate(0.5f), 0.5f, 1e-6f);
    EXPECT_NEAR(ease.Evaluate(0.25f), 0.15625f, 1e-6f);  // 3s^2 - 2s^3
    EXPECT_LT(ease.Evaluate(0.1f), 0.1f);                // slow start
    EXPECT_FLOAT_EQ(flat.Evaluate(0.3f), 0.7f);
    EXPECT_FLOAT_EQ(AnimationCurve().Evaluate(1.0f), 0.0f);
    const AnimationCurve single{Keyframe(2.0f, 5.0f)};
    EXPECT_FLOAT_EQ(single.Evaluate(-1.0f), 5.0f);
}

TEST(AnimationCurveTest, KeysStaySortedAndInfiniteTangentsStep) {
    AnimationCurve curve;
    EXPECT_EQ(curve.AddKey(1.0f, 10.0f), 0);
    EXPECT_EQ(curve.AddKey(0.0f, 0.0f), 0);
    EXPECT_EQ(curve.AddKey(1.0f, 99.0f), -1);  // a second key at one time is refused
    ASSERT_EQ(curve.length(), 2);
    EXPECT_EQ(curve[1].value, 10.0f);

    const float inf = std::numeric_limits<float>::infinity();
    const AnimationCurve step{{0.0f, 1.0f, 0.0f, inf}, {1.0f, 2.0f, inf, 0.0f}};
    EXPECT_EQ(step.Evaluate(0.99f), 1.0f);
    EXPECT_EQ(step.Evaluate(1.0f), 2.0f);
}

}  // namespace
}  // namespace engine
