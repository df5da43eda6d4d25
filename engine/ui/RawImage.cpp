#include "engine/ui/RawImage.h"

#include <algorithm>
#include <cmath>

#include "engine/render/RenderTexture.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void RawImage::PixelSize(int& width, int& height) const {
    width = height = 1;
    const RectTransform* rect = rectTransform();
    if (!rect) return;
    // Bottom left, top left, bottom right: the element may be scaled or turned on its canvas.
    const auto corners = rect->GetWorldCorners();
    const float w = Vector3::Distance(corners[0], corners[3]);
    const float h = Vector3::Distance(corners[0], corners[1]);
    width = std::max(1, static_cast<int>(std::lround(w)));
    height = std::max(1, static_cast<int>(std::lround(h)));
}

void RawImage::FitTexture() {
    if (!fitTextureToRect || !texture) return;
    int width = 1, height = 1;
    PixelSize(width, height);
    if (texture->width() != width || texture->height() != height) texture->SetSize(width, height);
}

}  // namespace engine
