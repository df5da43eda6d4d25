#pragma once

#include <cstdint>

#include "engine/math/Color.h"

namespace engine {

// An RGBA colour with one byte per channel, as stored in textures and vertex colours.
struct Color32 {
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
    uint8_t a = 0;

    constexpr Color32() = default;
    constexpr Color32(uint8_t r, uint8_t g, uint8_t b, uint8_t a) : r(r), g(g), b(b), a(a) {}
    // Each channel clamped to 0..1, scaled to 0..255 and rounded half to even.
    explicit Color32(const Color& c);

    // Each channel divided by 255.
    constexpr Color ToColor() const {
        return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f,
                static_cast<float>(b) / 255.0f, static_cast<float>(a) / 255.0f};
    }

    static Color32 Lerp(const Color32& from, const Color32& to, float t);
    static Color32 LerpUnclamped(const Color32& from, const Color32& to, float t);

    constexpr bool operator==(const Color32&) const = default;
};

}  // namespace engine
