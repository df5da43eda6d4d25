#pragma once

#include <cstdint>

namespace OrvexGameUtils {

// Easing curves over normalised time 0..1, in single precision.
class Tweening {
public:
    enum class TweeningMode : int32_t {
        Linear = 0,
        Smooth = 1,
        Slow = 2,
        Fast = 3,
        Bouncy = 4,
        SlowStop = 5
    };

    static constexpr float SLOWSTOP_START = 0.5f;
    static constexpr float SLOWSTOP_DIST = 0.8f;
    // Kept beside the other constants; no curve reads them.
    static constexpr float BOUNCY_START = 0.5f;
    static constexpr float BOUNCY_BOUNCE_OVER = 0.2f;

    // A value outside the enumeration gives t.
    static float Tween(float t, TweeningMode mode);

    // Cosine ease in and out.
    static float Smooth(float t);
    static float Slow(float t);
    static float Fast(float t);
    // Rises to 1, then three diminishing bounces below 1.
    static float Bouncy(float t);
    static float BouncyAlt(float t);
    static float BouncyStrong(float t);
    // Linear to 1 until start, then a decaying wobble around 1 of amplitude bounceOver.
    static float BouncyEx(float t, float start, float bounceOver);
    static float SlowStop(float t);
    // Linear to dist until start, then a sine ease out to 1.
    static float SlowStopEx(float t, float start, float dist);

    // Periodic waves of period cycle, 0..1.
    static float Saw(float t, float cycle);
    static float Tri(float t, float cycle);
    static float FlatSaw(float t, float cycle, float peakScale);
    static float FlatSine(float t, float cycle, float peakScale);
    static float SineCycle(float t, float cycle);

    static constexpr float PI = 3.1415927f;
};

}  // namespace OrvexGameUtils
