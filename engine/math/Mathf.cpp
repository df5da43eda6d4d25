/*
 * Wraps the standard maths library and builds rounding, wrapping, angle and smoothing helpers on
 * it. The integer conversions share one saturating cast, and the angle functions take the shorter
 * turn from DeltaAngle before moving along it. Nothing is stored here: the spring's state lives in
 * the caller's velocity, which has to be handed back on the next step.
 */
#include "engine/math/Mathf.h"

#include <climits>
#include <cmath>

namespace engine {

float Mathf::Min(std::initializer_list<float> values) {
    if (values.size() == 0) return 0.0f;
    float result = *values.begin();
    for (float v : values) result = Min(result, v);
    return result;
}

float Mathf::Max(std::initializer_list<float> values) {
    if (values.size() == 0) return 0.0f;
    float result = *values.begin();
    for (float v : values) result = Max(result, v);
    return result;
}

float Mathf::Sqrt(float v) {
    return std::sqrt(v);
}
float Mathf::Sin(float radians) {
    return std::sin(radians);
}
float Mathf::Cos(float radians) {
    return std::cos(radians);
}
float Mathf::Tan(float radians) {
    return std::tan(radians);
}
float Mathf::Asin(float v) {
    return std::asin(v);
}
float Mathf::Acos(float v) {
    return std::acos(v);
}
float Mathf::Atan(float v) {
    return std::atan(v);
}
float Mathf::Atan2(float y, float x) {
    return std::atan2(y, x);
}
float Mathf::Pow(float base, float exponent) {
    return std::pow(base, exponent);
}
float Mathf::Exp(float power) {
    return std::exp(power);
}
float Mathf::Log(float v) {
    return std::log(v);
}
float Mathf::Log10(float v) {
    return std::log10(v);
}
float Mathf::Floor(float v) {
    return std::floor(v);
}
float Mathf::Ceil(float v) {
    return std::ceil(v);
}

float Mathf::Round(float v) {
    // Written out rather than relying on the current FPU rounding mode, which a library could change.
    const float below = std::floor(v);
    const float fraction = v - below;  // exact: both lie within a factor of two of each other
    if (fraction < 0.5f) return below;
    if (fraction > 0.5f) return below + 1.0f;
    // Exactly half way: 2.5 has below = 2, which is even and kept, while 3.5 has below = 3 and
    // goes up to 4.
    return std::fmod(below, 2.0f) == 0.0f ? below : below + 1.0f;
}

int Mathf::SaturatingToInt(float integral) {
    if (std::isnan(integral)) return 0;
    // The range is tested before the cast because casting an out-of-range float is undefined. 2^31
    // is exact as a float, whereas INT_MAX is not; -2^31 fits an int and passes through.
    if (integral >= 2147483648.0f) return INT_MAX;
    if (integral < -2147483648.0f) return INT_MIN;
    return static_cast<int>(integral);
}

int Mathf::FloorToInt(float v) {
    return SaturatingToInt(std::floor(v));
}
int Mathf::CeilToInt(float v) {
    return SaturatingToInt(std::ceil(v));
}
int Mathf::RoundToInt(float v) {
    return SaturatingToInt(Round(v));
}

float Mathf::Repeat(float t, float length) {
    // For t = -30 and length = 360 the floor is -1 and the result 330. The clamp catches rounding
    // that lands just outside the range, so length itself can come back.
    return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}

float Mathf::PingPong(float t, float length) {
    // With length 3, t = 4 stays 4 within 0..6 and gives 3 - |4 - 3| = 2, already on the way back.
    const float wrapped = Repeat(t, length * 2.0f);
    return length - Abs(wrapped - length);
}

float Mathf::DeltaAngle(float current, float target) {
    float delta = Repeat(target - current, 360.0f);
    // From 10 to 350 the wrapped difference is 340, which becomes -20. Exactly 180 stays positive.
    if (delta > 180.0f) delta -= 360.0f;
    return delta;
}

float Mathf::LerpAngle(float a, float b, float t) {
    return a + DeltaAngle(a, b) * Clamp01(t);
}

float Mathf::MoveTowards(float current, float target, float maxDelta) {
    if (Abs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
}

float Mathf::MoveTowardsAngle(float current, float target, float maxDelta) {
    const float delta = DeltaAngle(current, target);
    // Within reach, target is returned as given. Otherwise the result continues from current
    // without wrapping: 350 towards 10 by 15 gives 365.
    if (-maxDelta < delta && delta < maxDelta) return target;
    return MoveTowards(current, current + delta, maxDelta);
}

float Mathf::SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    t = -2.0f * t * t * t + 3.0f * t * t;
    return to * t + from * (1.0f - t);
}

float Mathf::SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                        float deltaTime) {
    // Without elapsed time there is nothing to integrate, and the overshoot branch would divide by zero.
    if (!(deltaTime > 0.0f)) return current;
    smoothTime = Max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    // A cheap, accurate stand-in for exp(-x) over the range the spring sees.
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float originalTarget = target;
    const float maxChange = maxSpeed * smoothTime;
    // Capping the distance the spring sees limits its speed; target is then shifted to match the
    // capped distance.
    const float change = Clamp(current - target, -maxChange, maxChange);
    target = current - change;
    const float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    // True when the step has crossed the real target, not the shifted one. Snapping to it also
    // zeroes velocity, so the next step starts at rest.
    if ((originalTarget - current > 0.0f) == (output > originalTarget)) {
        output = originalTarget;
        velocity = (output - originalTarget) / deltaTime;
    }
    return output;
}

float Mathf::SmoothDampAngle(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                             float deltaTime) {
    // Moves target to within half a turn of current, so the spring takes the short way: 350
    // towards 10 aims at 370.
    target = current + DeltaAngle(current, target);
    return SmoothDamp(current, target, velocity, smoothTime, maxSpeed, deltaTime);
}

bool Mathf::Approximately(float a, float b) {
    // The relative tolerance shrinks to nothing near zero, so a few Epsilon serve as the minimum
    // there.
    return Abs(b - a) < Max(1e-6f * Max(Abs(a), Abs(b)), Epsilon * 8.0f);
}

bool Mathf::IsNaN(float v) {
    return std::isnan(v);
}
bool Mathf::IsFinite(float v) {
    return std::isfinite(v);
}

}  // namespace engine
