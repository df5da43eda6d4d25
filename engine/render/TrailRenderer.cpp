/*
 * Keeps a trail's points in birth order: each LateUpdate drops the expired ones, then may append
 * the object's position, and the bounds wrap what is left.
 */
#include "engine/render/TrailRenderer.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"

namespace engine {

float TrailRenderer::WidthAt(float ageFraction) const {
    // From 1 to 0 with multiplier 2, a fraction of 0.25 gives 0.75 * 2 = 1.5.
    return Mathf::Lerp(startWidth, endWidth, ageFraction) * widthMultiplier;
}

Color TrailRenderer::ColorAt(float ageFraction) const {
    return Color::Lerp(startColor, endColor, ageFraction);
}

void TrailRenderer::OnEnable() {
    points_.clear();
}

void TrailRenderer::LateUpdate() {
    const float now = Time::time();
    // Runs before the emitting check, so a stopped trail still fades out.
    std::erase_if(points_, [&](const Point& p) { return now - p.birthTime >= time; });
    if (!emitting) return;
    const Vector3 here = transform()->position();
    if (points_.empty() || Vector3::Distance(points_.back().position, here) >= minVertexDistance) {
        points_.push_back({here, now});
    }
}

Bounds TrailRenderer::bounds() const {
    if (points_.empty()) return Renderer::bounds();
    // Starts at a real point, so the world origin is not drawn into the box.
    Bounds out(points_.front().position, Vector3::zero());
    for (const Point& p : points_) out.Encapsulate(p.position);
    out.Expand(Mathf::Max(startWidth, endWidth) * widthMultiplier);
    return out;
}

}  // namespace engine
