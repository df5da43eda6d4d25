#pragma once

#include <vector>

#include "engine/core/Cloneable.h"
#include "engine/core/Component.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector3.h"

namespace engine {

// A course of cubic Bézier segments through control points in its object's local space:
// anchor, handle, handle, anchor, handle, handle, anchor ... (3n + 1 points for n segments).
// Queries answer in world space. A path parameter runs from 0 at the start to 1 at the end in proportion to
// the distance travelled, and both parameters and distances stop at the ends.
class BezierPath : public Cloneable<BezierPath, Component> {
public:
    static constexpr int DEFAULT_SAMPLES_PER_SEGMENT = 32;

    const std::vector<Vector3>& controlPoints() const { return points_; }
    // Points beyond the last whole segment are ignored, and reported.
    void SetControlPoints(std::vector<Vector3> points);
    int segmentCount() const { return points_.size() < 4 ? 0 : static_cast<int>((points_.size() - 1) / 3); }
    // Resolution of the arc-length table that distances are measured on.
    int samplesPerSegment() const { return samplesPerSegment_; }
    void SetSamplesPerSegment(int samples);

    float length() const;
    Vector3 GetPointAtParameter(float t) const;
    Vector3 GetPointAtDistance(float distance) const;
    // Unit tangent in the direction of travel.
    Vector3 GetDirectionAtParameter(float t) const;
    Vector3 GetDirectionAtDistance(float distance) const;
    // Of the path point closest to a world position.
    float GetClosestParameter(const Vector3& worldPosition) const;
    float GetClosestDistance(const Vector3& worldPosition) const;
    Vector3 GetClosestPoint(const Vector3& worldPosition) const;

private:
    struct Sample {
        Vector3 world;
        float distance;
        float u;  // segment index + local parameter
    };

    void Refresh() const;
    float Locate(float distance) const;  // segment index + local parameter at that distance
    Vector3 LocalPoint(float u) const;
    Vector3 LocalTangent(float u) const;

    std::vector<Vector3> points_;
    int samplesPerSegment_ = DEFAULT_SAMPLES_PER_SEGMENT;
    // Built lazily, again whenever the points or the object's pose change.
    mutable std::vector<Sample> table_;
    mutable Matrix4x4 tableMatrix_;
    mutable bool tableValid_ = false;
};

}  // namespace engine
