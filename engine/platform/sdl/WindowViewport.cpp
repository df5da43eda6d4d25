/*
 * Places the picture inside the drawable surface and converts points between window and picture
 * coordinates. Both conversions pass through drawable pixels, where the scale, the y flip and the
 * picture's offset are applied.
 */
#include "engine/platform/sdl/WindowViewport.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// A size of zero, as for a window not yet laid out, gives a scale of 1 rather than a division by
// zero.
float Ratio(float a, float b) {
    return b > 0.0f ? a / b : 1.0f;
}

}  // namespace

// With an aspect of 0.5, a 1920 by 1080 surface gives a picture 540 wide at x = 690, and a 1000 by
// 3000 one gives a height of 2000 at y = 500.
WindowViewport WindowViewport::Fit(int drawableWidth, int drawableHeight, bool letterbox, float aspect) {
    WindowViewport whole{0, 0, drawableWidth, drawableHeight};
    if (!letterbox || aspect <= 0.0f || drawableWidth <= 0 || drawableHeight <= 0) return whole;
    const float surfaceAspect = static_cast<float>(drawableWidth) / static_cast<float>(drawableHeight);
    if (surfaceAspect > aspect) {  // wider than the layout: bars left and right
        const int width = std::max(1, static_cast<int>(std::lround(static_cast<float>(drawableHeight) * aspect)));
        return {(drawableWidth - width) / 2, 0, width, drawableHeight};
    }
    const int height = std::max(1, static_cast<int>(std::lround(static_cast<float>(drawableWidth) / aspect)));
    return {0, (drawableHeight - height) / 2, drawableWidth, height};
}

// In a 960 by 540 window over 1920 by 1080 pixels with the picture at x = 690, the point (480,
// 270) becomes (960, 540), then (270, 540). Points over the bars fall outside the picture's size
// and are not clamped.
Vector2 WindowViewport::WindowToScreen(Vector2 windowPoint, Vector2 windowSize, Vector2 drawableSize) const {
    const float sx = Ratio(drawableSize.x, windowSize.x), sy = Ratio(drawableSize.y, windowSize.y);
    const float drawableX = windowPoint.x * sx;
    const float drawableYFromBottom = drawableSize.y - windowPoint.y * sy;
    return {drawableX - static_cast<float>(x), drawableYFromBottom - static_cast<float>(y)};
}

Vector2 WindowViewport::ScreenToWindow(Vector2 screenPoint, Vector2 windowSize, Vector2 drawableSize) const {
    const float sx = Ratio(windowSize.x, drawableSize.x), sy = Ratio(windowSize.y, drawableSize.y);
    const float drawableX = screenPoint.x + static_cast<float>(x);
    const float drawableYFromBottom = screenPoint.y + static_cast<float>(y);
    return {drawableX * sx, (drawableSize.y - drawableYFromBottom) * sy};
}

}  // namespace engine
