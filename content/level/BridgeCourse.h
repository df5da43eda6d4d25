#pragma once

#include <vector>

#include "content/level/LevelLayout.h"
#include "engine/math/Vector3.h"

namespace Stackfall {

// Where a bridge runs, in its own space (origin at its start on the floor, +z along its heading): sampled
// points from start to end at the floors' heights, for the parts that follow the course (rails, the
// dashes that show an unbuilt bridge, the navigation ramp) and for the checks of where it ends.
class BridgeCourse {
public:
    static constexpr int CURVE_SEGMENTS = 16;

    explicit BridgeCourse(const LevelLayout::Bridge& bridge);

    const std::vector<engine::Vector3>& points() const { return points_; }
    engine::Vector3 start() const { return points_.front(); }
    engine::Vector3 end() const { return points_.back(); }
    // Horizontal unit direction at the start and at the end.
    engine::Vector3 startDirection() const;
    engine::Vector3 endDirection() const;
    float length() const;

    // A point of a cubic Bézier course through 3n + 1 control points, at u from 0 to 1 over its segments.
    static engine::Vector3 BezierPoint(const std::vector<engine::Vector3>& controlPoints, float u);

private:
    std::vector<engine::Vector3> points_;
};

}  // namespace Stackfall
