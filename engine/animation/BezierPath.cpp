/*
 * Measures a Bézier course by sampling it into a table of world points, each with its running
 * distance and curve parameter u. Public queries go through Refresh, which rebuilds the table when
 * the setters have marked it stale or the object's matrix has changed. Distances are sums of
 * straight chords, so they come slightly short of the true curve; Locate turns a distance back
 * into u, and the point is then evaluated on the curve itself.
 */
#include "engine/animation/BezierPath.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"

namespace engine {

void BezierPath::SetControlPoints(std::vector<Vector3> points) {
    if (points.size() > 1 && (points.size() - 1) % 3 != 0) {
        Log::Error("Bezier path [{0}] has {1} control points, not 3n + 1; the last {2} are ignored\n",
                   gameObject() ? gameObject()->name() : std::string("?"), points.size(),
                   (points.size() - 1) % 3);
        // Cuts back to 3n + 1: 6 points leave a remainder of 2 and become 4, while 2 or 3 points
        // become a single one.
        points.resize(points.size() - (points.size() - 1) % 3);
    }
    points_ = std::move(points);
    tableValid_ = false;
}

// At least 1, since Refresh divides by it.
void BezierPath::SetSamplesPerSegment(int samples) {
    samplesPerSegment_ = std::max(1, samples);
    tableValid_ = false;
}

void BezierPath::Refresh() const {
    const Matrix4x4 m = transform()->localToWorldMatrix();
    if (tableValid_ && m == tableMatrix_) return;
    tableMatrix_ = m;
    tableValid_ = true;
    table_.clear();
    const int segments = segmentCount();
    const int samples = segments * samplesPerSegment_;
    float distance = 0.0f;
    // The inclusive bound adds the end point: 2 segments of 32 samples give 65 entries. Without
    // segments there is still one entry, so table_.back() is valid after every Refresh.
    for (int i = 0; i <= samples; ++i) {
        const float u = segments == 0 ? 0.0f : static_cast<float>(i) / static_cast<float>(samplesPerSegment_);
        const Vector3 world = m.MultiplyPoint3x4(LocalPoint(u));
        if (!table_.empty()) distance += Vector3::Distance(table_.back().world, world);
        table_.push_back({world, distance, u});
    }
}

Vector3 BezierPath::LocalPoint(float u) const {
    if (points_.empty()) return Vector3::zero();
    if (segmentCount() == 0) return points_.front();
    // The integer part of u picks the segment. With 2 segments, u = 1.25 gives segment 1 and t =
    // 0.25, starting at point 3; the end, u = 2, is clamped to segment 1 with t = 1.
    const int segment = std::min(static_cast<int>(u), segmentCount() - 1);
    const float t = u - static_cast<float>(segment);
    const float s = 1.0f - t;
    const Vector3* p = &points_[static_cast<size_t>(segment) * 3];
    return p[0] * (s * s * s) + p[1] * (3.0f * s * s * t) + p[2] * (3.0f * s * t * t) + p[3] * (t * t * t);
}

// The derivative of LocalPoint within its segment, not normalized.
Vector3 BezierPath::LocalTangent(float u) const {
    if (segmentCount() == 0) return Vector3::zero();
    const int segment = std::min(static_cast<int>(u), segmentCount() - 1);
    const float t = u - static_cast<float>(segment);
    const float s = 1.0f - t;
    const Vector3* p = &points_[static_cast<size_t>(segment) * 3];
    return (p[1] - p[0]) * (3.0f * s * s) + (p[2] - p[1]) * (6.0f * s * t) + (p[3] - p[2]) * (3.0f * t * t);
}

float BezierPath::length() const {
    Refresh();
    return table_.back().distance;
}

float BezierPath::Locate(float distance) const {
    Refresh();
    if (table_.size() < 2) return 0.0f;
    distance = Mathf::Clamp(distance, 0.0f, table_.back().distance);
    // Leaving out the first and last entries from the search keeps both neighbours valid: the
    // result is at least the second entry and at most the last, even at distance 0 or the full
    // length.
    auto after = std::upper_bound(table_.begin() + 1, table_.end() - 1, distance,
                                  [](float d, const Sample& s) { return d < s.distance; });
    const Sample& b = *after;
    const Sample& a = *(after - 1);
    const float span = b.distance - a.distance;
    // Coinciding samples have no span to divide by, so the earlier one is taken.
    const float f = span > 0.0f ? (distance - a.distance) / span : 0.0f;
    return a.u + (b.u - a.u) * f;
}

Vector3 BezierPath::GetPointAtDistance(float distance) const {
    // Locate has to run before tableMatrix_ is read, because it is what refreshes it.
    const float u = Locate(distance);
    return tableMatrix_.MultiplyPoint3x4(LocalPoint(u));
}

Vector3 BezierPath::GetPointAtParameter(float t) const {
    return GetPointAtDistance(Mathf::Clamp01(t) * length());
}

Vector3 BezierPath::GetDirectionAtDistance(float distance) const {
    const float u = Locate(distance);
    Vector3 direction = tableMatrix_.MultiplyVector(LocalTangent(u)).normalized();
    if (direction != Vector3::zero() || table_.size() < 2) return direction;
    // A handle on its anchor leaves no tangent there; the chord of the nearest samples stands in.
    const float step = 1.0f / static_cast<float>(samplesPerSegment_);
    const float end = static_cast<float>(segmentCount());
    // Keeps the chord within the path: for one segment of 32 samples and u = 1, it runs from
    // 0.96875 to 1.
    const float u0 = std::max(0.0f, std::min(u, end - step));
    return (tableMatrix_.MultiplyPoint3x4(LocalPoint(u0 + step)) -
            tableMatrix_.MultiplyPoint3x4(LocalPoint(u0)))
        .normalized();
}

Vector3 BezierPath::GetDirectionAtParameter(float t) const {
    return GetDirectionAtDistance(Mathf::Clamp01(t) * length());
}

float BezierPath::GetClosestDistance(const Vector3& worldPosition) const {
    Refresh();
    float best = Mathf::Infinity;
    float bestDistance = 0.0f;
    for (size_t i = 1; i < table_.size(); ++i) {
        const Sample& a = table_[i - 1];
        const Sample& b = table_[i];
        const Vector3 ab = b.world - a.world;
        const float lengthSq = ab.sqrMagnitude();
        // Projects the position onto the chord between two samples, clamped to its ends; a chord
        // of no length counts as its start point.
        const float f =
            lengthSq > 0.0f ? Mathf::Clamp01(Vector3::Dot(worldPosition - a.world, ab) / lengthSq) : 0.0f;
        const float d = (a.world + ab * f - worldPosition).sqrMagnitude();
        // The strict comparison keeps the earliest of equally near places. A table of one entry
        // skips the loop and yields 0.
        if (d < best) {
            best = d;
            bestDistance = a.distance + (b.distance - a.distance) * f;
        }
    }
    return bestDistance;
}

float BezierPath::GetClosestParameter(const Vector3& worldPosition) const {
    const float total = length();
    return total > 0.0f ? GetClosestDistance(worldPosition) / total : 0.0f;
}

// Going back through the distance puts the result on the curve rather than on a chord.
Vector3 BezierPath::GetClosestPoint(const Vector3& worldPosition) const {
    return GetPointAtDistance(GetClosestDistance(worldPosition));
}

}  // namespace engine
