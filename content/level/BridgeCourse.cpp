/*
 * Turns a bridge's layout into a list of points and answers questions about direction and length
 * from that list alone. A straight bridge becomes two points, a curved one evenly spaced samples
 * of its Bézier parameter. The constructor thus leaves at least two points for a valid layout,
 * which the direction methods rely on.
 */
#include "content/level/BridgeCourse.h"

#include <algorithm>
#include <cmath>

namespace Stackfall {
namespace {

using engine::Vector3;

// Drops the height and normalises; a vertical or zero step has no heading, so it falls back to
// forward instead of dividing by almost nothing.
Vector3 Flat(const Vector3& v) {
    const Vector3 flat(v.x, 0.0f, v.z);
    return flat.magnitude() > 1e-5f ? flat.normalized() : Vector3::forward();
}

}  // namespace

BridgeCourse::BridgeCourse(const LevelLayout::Bridge& bridge) {
    if (!bridge.isCurved()) {
        points_ = {Vector3::zero(), {0.0f, bridge.rise, bridge.length}};
        return;
    }
    // Neighbouring cubics share a control point: 7 points make 2 cubics, so 32 steps and 33
    // samples.
    const int segments = CURVE_SEGMENTS * static_cast<int>((bridge.controlPoints.size() - 1) / 3);
    for (int i = 0; i <= segments; ++i) {
        points_.push_back(BezierPoint(bridge.controlPoints, static_cast<float>(i) / static_cast<float>(segments)));
    }
}

Vector3 BridgeCourse::startDirection() const {
    return Flat(points_[1] - points_[0]);
}

Vector3 BridgeCourse::endDirection() const {
    return Flat(points_[points_.size() - 1] - points_[points_.size() - 2]);
}

float BridgeCourse::length() const {
    float total = 0.0f;
    for (size_t i = 1; i < points_.size(); ++i) total += (points_[i] - points_[i - 1]).magnitude();
    return total;
}

Vector3 BridgeCourse::BezierPoint(const std::vector<Vector3>& p, float u) {
    const int segments = static_cast<int>((p.size() - 1) / 3);
    const float scaled = std::clamp(u, 0.0f, 1.0f) * static_cast<float>(segments);
    // At u = 1 the scaled value equals the segment count; the clamp keeps the last cubic and
    // leaves t = 1, its end point.
    const int s = std::min(segments - 1, static_cast<int>(scaled));
    const float t = scaled - static_cast<float>(s);
    const float a = 1.0f - t;
    const Vector3& p0 = p[static_cast<size_t>(3 * s)];
    const Vector3& p1 = p[static_cast<size_t>(3 * s + 1)];
    const Vector3& p2 = p[static_cast<size_t>(3 * s + 2)];
    const Vector3& p3 = p[static_cast<size_t>(3 * s + 3)];
    return p0 * (a * a * a) + p1 * (3.0f * a * a * t) + p2 * (3.0f * a * t * t) + p3 * (t * t * t);
}

}  // namespace Stackfall
