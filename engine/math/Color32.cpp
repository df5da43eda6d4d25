/*
 * Converts float colours to bytes and blends byte colours, doing the arithmetic in float and
 * rounding each channel once at the end.
 */
#include "engine/math/Color32.h"

#include "engine/math/Mathf.h"

namespace engine {
namespace {

uint8_t ToByte(float channel) {
    // NaN survives Clamp01; RoundToInt maps it to 0.
    return static_cast<uint8_t>(Mathf::RoundToInt(Mathf::Clamp01(channel) * 255.0f));
}

// Clamps after rounding because an unclamped t can overshoot: 200 to 250 at t = 2 gives 300, which
// the cast alone would wrap to 44.
uint8_t LerpByte(uint8_t from, uint8_t to, float t) {
    const float value = Mathf::LerpUnclamped(static_cast<float>(from), static_cast<float>(to), t);
    return static_cast<uint8_t>(Mathf::Clamp(Mathf::RoundToInt(value), 0, 255));
}

}  // namespace

Color32::Color32(const Color& c) : r(ToByte(c.r)), g(ToByte(c.g)), b(ToByte(c.b)), a(ToByte(c.a)) {}

Color32 Color32::LerpUnclamped(const Color32& from, const Color32& to, float t) {
    return {LerpByte(from.r, to.r, t), LerpByte(from.g, to.g, t), LerpByte(from.b, to.b, t),
            LerpByte(from.a, to.a, t)};
}

Color32 Color32::Lerp(const Color32& from, const Color32& to, float t) {
    return LerpUnclamped(from, to, Mathf::Clamp01(t));
}

}  // namespace engine
