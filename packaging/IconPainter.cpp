// Paints the game's icon at one size and writes it as a PNG: a stack of three bricks in the faction
// colours on a rounded sky tile. Drawn in code at build time so every size is sharp and nothing binary
// lives in the tree.
//   stackfall_icon SIZE PATH
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/platform/sdl/PngWriter.h"

namespace {

struct Rgb {
    float r, g, b;
};

constexpr Rgb SKY_TOP = {0.36f, 0.72f, 0.96f};
constexpr Rgb SKY_BOTTOM = {0.16f, 0.44f, 0.82f};
constexpr Rgb BRICKS[] = {{0.93f, 0.26f, 0.24f}, {0.98f, 0.76f, 0.18f}, {0.25f, 0.78f, 0.36f}};

// Coverage of a rounded rectangle at a pixel centre, softened over one pixel for clean edges.
float RoundedBox(float x, float y, float left, float top, float right, float bottom, float radius) {
    const float cx = std::clamp(x, left + radius, right - radius);
    const float cy = std::clamp(y, top + radius, bottom - radius);
    const float distance = std::hypot(x - cx, y - cy) - radius;
    return std::clamp(0.5f - distance, 0.0f, 1.0f);
}

void Blend(std::vector<float>& rgba, size_t at, Rgb colour, float alpha) {
    rgba[at + 0] = rgba[at + 0] * (1.0f - alpha) + colour.r * alpha;
    rgba[at + 1] = rgba[at + 1] * (1.0f - alpha) + colour.g * alpha;
    rgba[at + 2] = rgba[at + 2] * (1.0f - alpha) + colour.b * alpha;
    rgba[at + 3] = rgba[at + 3] * (1.0f - alpha) + alpha;
}

Rgb Shade(Rgb colour, float factor) {
    return {colour.r * factor, colour.g * factor, colour.b * factor};
}

std::vector<unsigned char> Paint(int size) {
    const float s = static_cast<float>(size);
    std::vector<float> rgba(static_cast<size_t>(size) * size * 4, 0.0f);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
            const size_t at = (static_cast<size_t>(y) * size + x) * 4;
            const float t = py / s;
            const Rgb sky = {SKY_TOP.r + (SKY_BOTTOM.r - SKY_TOP.r) * t, SKY_TOP.g + (SKY_BOTTOM.g - SKY_TOP.g) * t,
                             SKY_TOP.b + (SKY_BOTTOM.b - SKY_TOP.b) * t};
            Blend(rgba, at, sky, RoundedBox(px, py, 0.0f, 0.0f, s, s, s * 0.18f));
            for (int i = 0; i < 3; ++i) {
                // Each brick sits a little to the side of the one below, as a carried stack sways.
                const float top = s * (0.22f + 0.2f * static_cast<float>(i));
                const float shift = s * 0.05f * static_cast<float>(i % 2 == 0 ? -1 : 1);
                const float left = s * 0.2f + shift, right = s * 0.8f + shift;
                const float bottom = top + s * 0.17f;
                const float radius = std::max(1.0f, s * 0.03f);
                Blend(rgba, at, Shade(BRICKS[i], 0.7f), RoundedBox(px, py, left, top, right, bottom, radius));
                Blend(rgba, at, BRICKS[i], RoundedBox(px, py, left, top, right, bottom - s * 0.05f, radius));
            }
        }
    }
    std::vector<unsigned char> bytes(rgba.size());
    for (size_t i = 0; i < rgba.size(); ++i) {
        bytes[i] = static_cast<unsigned char>(std::lround(std::clamp(rgba[i], 0.0f, 1.0f) * 255.0f));
    }
    return bytes;
}

}  // namespace

int main(int argc, char** argv) {
    const int size = argc == 3 ? std::atoi(argv[1]) : 0;
    if (size < 16 || size > 1024) {
        std::fprintf(stderr, "usage: stackfall_icon SIZE PATH (SIZE 16 to 1024)\n");
        return 2;
    }
    std::string error;
    if (!engine::PngWriter::Write(argv[2], Paint(size), size, size, error)) {
        std::fprintf(stderr, "stackfall_icon: %s: %s\n", argv[2], error.c_str());
        return 1;
    }
    return 0;
}
