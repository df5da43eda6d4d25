#pragma once

#include <concepts>
#include <initializer_list>
#include <limits>

namespace engine {

// Scalar maths in single precision. Every function takes and returns float (or int) so that no
// computation silently widens to double: results must repeat bit for bit across runs.
class Mathf {
public:
    static constexpr float PI = 3.14159265358979f;
    static constexpr float Deg2Rad = PI * 2.0f / 360.0f;
    static constexpr float Rad2Deg = 360.0f / (PI * 2.0f);
    // The smallest positive normal float. Quantities at or below it are treated as zero: subnormals have
    // lost precision and dividing by them overflows.
    static constexpr float Epsilon = std::numeric_limits<float>::min();
    static constexpr float Infinity = std::numeric_limits<float>::infinity();
    static constexpr float NegativeInfinity = -std::numeric_limits<float>::infinity();

    static constexpr float Abs(float v) { return v < 0.0f ? -v : v; }
    template <std::integral T>
    static constexpr T Abs(T v) {
        return v < 0 ? -v : v;
    }

    static constexpr float Min(float a, float b) { return a < b ? a : b; }
    static constexpr float Max(float a, float b) { return a > b ? a : b; }
    template <std::integral T>
    static constexpr T Min(T a, T b) {
        return a < b ? a : b;
    }
    template <std::integral T>
    static constexpr T Max(T a, T b) {
        return a > b ? a : b;
    }
    // An empty list gives 0.
    static float Min(std::initializer_list<float> values);
    static float Max(std::initializer_list<float> values);

    static float Sqrt(float v);
    static float Sin(float radians);
    static float Cos(float radians);
    static float Tan(float radians);
    static float Asin(float v);
    static float Acos(float v);
    static float Atan(float v);
    static float Atan2(float y, float x);
    static float Pow(float base, float exponent);
    static float Exp(float power);
    static float Log(float v);
    static float Log10(float v);

    static float Floor(float v);
    static float Ceil(float v);
    // Halves go to the even neighbour (0.5 -> 0, 1.5 -> 2, -2.5 -> -2), whatever the FPU rounding mode.
    static float Round(float v);
    // The integer conversions saturate at the int range and give 0 for NaN instead of undefined behaviour.
    static int FloorToInt(float v);
    static int CeilToInt(float v);
    static int RoundToInt(float v);

    // 1 for zero and positive values, -1 for negative ones.
    static constexpr float Sign(float v) { return v >= 0.0f ? 1.0f : -1.0f; }

    static constexpr float Clamp(float v, float min, float max) {
        return v < min ? min : (v > max ? max : v);
    }
    template <std::integral T>
    static constexpr T Clamp(T v, T min, T max) {
        return v < min ? min : (v > max ? max : v);
    }
    static constexpr float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }

    // t is clamped to 0..1.
    static constexpr float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
    static constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
    // Where value lies between a and b, clamped to 0..1; 0 when a equals b.
    static constexpr float InverseLerp(float a, float b, float value) {
        return a != b ? Clamp01((value - a) / (b - a)) : 0.0f;
    }
    // Interpolates along the shorter way round the circle (degrees), t clamped to 0..1.
    static float LerpAngle(float a, float b, float t);

    // Moves by at most maxDelta; a negative maxDelta moves away from target.
    static float MoveTowards(float current, float target, float maxDelta);
    static float MoveTowardsAngle(float current, float target, float maxDelta);

    // Signed shortest turn in degrees from current to target, in -180..180.
    static float DeltaAngle(float current, float target);
    // t - floor(t / length) * length clamped to 0..length, so negative t wraps to the top of the range.
    static float Repeat(float t, float length);
    // Bounces t between 0 and length.
    static float PingPong(float t, float length);

    // Hermite interpolation from `from` to `to`: zero slope at both ends, t clamped to 0..1.
    static float SmoothStep(float from, float to, float t);

    // Critically damped spring towards target that takes about smoothTime to arrive and never overshoots.
    // velocity carries the state between calls. A deltaTime of 0 or less leaves everything unchanged.
    static float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                            float deltaTime);
    static float SmoothDampAngle(float current, float target, float& velocity, float smoothTime,
                                 float maxSpeed, float deltaTime);

    // Equality up to rounding error relative to the operands' magnitude.
    static bool Approximately(float a, float b);
    static bool IsNaN(float v);
    static bool IsFinite(float v);

private:
    static int SaturatingToInt(float integral);
};

}  // namespace engine
