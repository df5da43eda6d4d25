/*
 * Pins the easing curves to known values and shapes, so that a changed formula shows up as a wrong
 * number. The tests either go through Tween with a mode or call a curve's own function, and they
 * share no state. Sampled points get a small tolerance; exact comparison is kept for results that
 * have to be the same float.
 */
#include "framework/tweening/Tweening.h"

#include <gtest/gtest.h>

namespace OrvexGameUtils {
namespace {

using Mode = Tweening::TweeningMode;

struct CurveCase {
    Mode mode;
    // Linear and Smooth both give 0.5 here, so this column cannot tell them apart; the
    // Smooth(0.25f) check in the next test does.
    float atHalf;
};

TEST(TweeningTest, EveryModeRunsFromZeroToOne) {
    const CurveCase cases[] = {{Mode::Linear, 0.5f}, {Mode::Smooth, 0.5f},      {Mode::Slow, 0.25f},
                               {Mode::Fast, 0.75f},  {Mode::Bouncy, 0.765625f}, {Mode::SlowStop, 0.8f}};
    for (const CurveCase& c : cases) {
        const int mode = static_cast<int>(c.mode);
        EXPECT_NEAR(Tweening::Tween(0.0f, c.mode), 0.0f, 1e-6f) << mode;
        EXPECT_NEAR(Tweening::Tween(0.5f, c.mode), c.atHalf, 1e-6f) << mode;
        EXPECT_NEAR(Tweening::Tween(1.0f, c.mode), 1.0f, 1e-6f) << mode;
    }
    // A number outside the listed modes returns the input unchanged, hence the exact comparison.
    EXPECT_EQ(Tweening::Tween(0.3f, static_cast<Mode>(42)), 0.3f);
}

TEST(TweeningTest, MonotoneCurvesKeepTheirShape) {
    for (Mode mode : {Mode::Linear, Mode::Smooth, Mode::Slow, Mode::Fast, Mode::SlowStop}) {
        float previous = Tweening::Tween(0.0f, mode);
        // Each t is computed from the integer, so no rounding error builds up and the last one is
        // exactly 1. Bouncy is not in the list because it falls between its bounces.
        for (int i = 1; i <= 100; ++i) {
            const float value = Tweening::Tween(i / 100.0f, mode);
            EXPECT_GE(value, previous) << static_cast<int>(mode) << " at " << i;
            previous = value;
        }
    }
    // Slow starts below the line and Fast above it; Smooth is symmetric about the middle.
    EXPECT_LT(Tweening::Slow(0.3f), 0.3f);
    EXPECT_GT(Tweening::Fast(0.3f), 0.3f);
    EXPECT_NEAR(Tweening::Smooth(0.25f) + Tweening::Smooth(0.75f), 1.0f, 1e-6f);
    // (1 - cos(pi / 4)) / 2 = (1 - 0.7071068) / 2 = 0.1464466.
    EXPECT_NEAR(Tweening::Smooth(0.25f), 0.14644662f, 1e-6f);
    // SlowStop covers 80% linearly in the first half, then eases out.
    EXPECT_NEAR(Tweening::SlowStop(0.25f), 0.4f, 1e-6f);
    // Just before the join: 0.4999 * 1.6 = 0.79984, so the linear part runs up to 0.8 without a
    // jump.
    EXPECT_NEAR(Tweening::SlowStop(0.4999f), 0.79984f, 1e-5f);
    EXPECT_NEAR(Tweening::SlowStop(0.75f), 0.8f + 0.2f * 0.70710677f, 1e-6f);
}

TEST(TweeningTest, BouncyRisesThenBouncesThreeTimesLower) {
    struct Point {
        float t, value;
    };
    // The curve touches 1 at about 4/11, 8/11 and 10/11, and the dips after them are 1/4, 1/16 and
    // 1/64 deep. The last point lies on the first rise: 7.5625 * 0.18 * 0.18 = 0.245025.
    const Point points[] = {{0.363636f, 1.0f},    {0.545454f, 0.75f}, {0.727272f, 1.0f},
                            {0.818181f, 0.9375f}, {0.90909f, 1.0f},   {0.9545454f, 0.984375f},
                            {0.18f, 0.245025f}};
    for (const Point& p : points) EXPECT_NEAR(Tweening::Bouncy(p.t), p.value, 1e-5f) << p.t;
    // One sample from each of the four arcs, split at 4/11, 8/11 and 10/11.
    for (float t : {0.1f, 0.5f, 0.8f, 0.95f}) EXPECT_EQ(Tweening::BouncyAlt(t), Tweening::Bouncy(t));
}

TEST(TweeningTest, ExtraCurves) {
    struct Case {
        const char* what;
        float actual, expected;
    };
    // Saw keeps the fraction of t / period: 2.5 / 2 = 1.25 gives 0.25, and -0.5 / 2 = -0.25 wraps
    // up to 0.75 instead of going negative.
    const Case cases[] = {
        {"BouncyEx linear part", Tweening::BouncyEx(0.25f, 0.5f, 0.2f), 0.5f},
        {"BouncyEx at start", Tweening::BouncyEx(0.5f, 0.5f, 0.2f), 1.0f},
        {"BouncyEx at end", Tweening::BouncyEx(1.0f, 0.5f, 0.2f), 1.0f},
        {"BouncyStrong first peak", Tweening::BouncyStrong(0.5625f), 1.4375f},
        {"BouncyStrong crossing", Tweening::BouncyStrong(0.625f), 1.0f},
        {"SlowStopEx linear part", Tweening::SlowStopEx(0.25f, 0.5f, 0.8f), 0.4f},
        {"SlowStopEx end", Tweening::SlowStopEx(1.0f, 0.2f, 0.5f), 1.0f},
        {"SlowStopEx past the end: a negative sine clamped to 0", Tweening::SlowStopEx(1.6f, 0.5f, 0.8f),
         0.8f},
        {"Saw", Tweening::Saw(2.5f, 2.0f), 0.25f},
        {"Saw of negative time", Tweening::Saw(-0.5f, 2.0f), 0.75f},
        {"Tri rising", Tweening::Tri(0.25f, 1.0f), 0.5f},
        {"Tri peak", Tweening::Tri(0.5f, 1.0f), 1.0f},
        {"Tri falling", Tweening::Tri(0.75f, 1.0f), 0.5f},
        {"FlatSaw bottom", Tweening::FlatSaw(0.1f, 1.0f, 0.5f), 0.0f},
        {"FlatSaw middle", Tweening::FlatSaw(0.25f, 1.0f, 0.5f), 0.5f},
        {"FlatSaw top", Tweening::FlatSaw(0.45f, 1.0f, 0.5f), 1.0f},
        {"FlatSine middle", Tweening::FlatSine(0.25f, 1.0f, 0.5f), 0.5f},
        {"FlatSine top", Tweening::FlatSine(0.5f, 1.0f, 0.5f), 1.0f},
        {"SineCycle start", Tweening::SineCycle(0.0f, 1.0f), 0.5f},
        {"SineCycle quarter", Tweening::SineCycle(0.25f, 1.0f), 1.0f},
        {"SineCycle three quarters", Tweening::SineCycle(2.75f, 1.0f), 0.0f},
    };
    for (const Case& c : cases) EXPECT_NEAR(c.actual, c.expected, 1e-5f) << c.what;
    for (float t : {0.0f, 0.3f, 0.5f, 0.7f, 1.0f}) {
        EXPECT_FLOAT_EQ(Tweening::SlowStopEx(t, Tweening::SLOWSTOP_START, Tweening::SLOWSTOP_DIST),
                        Tweening::SlowStop(t));
    }
}

}  // namespace
}  // namespace OrvexGameUtils
