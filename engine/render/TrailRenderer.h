#pragma once

#include <vector>

#include "engine/core/Cloneable.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/Renderer.h"

namespace engine {

// A ribbon behind a moving object: while emitting, a point is dropped whenever the object has moved
// minVertexDistance, and points older than `time` seconds of game time fall away.
class TrailRenderer : public Cloneable<TrailRenderer, Renderer> {
public:
    struct Point {
        Vector3 position;
        float birthTime = 0.0f;
    };

    bool emitting = true;
    float time = 5.0f;  // seconds a point lives
    float startWidth = 1.0f;
    float endWidth = 1.0f;
    float widthMultiplier = 1.0f;
    Color startColor = Color::white();
    Color endColor = Color::white();
    float minVertexDistance = 0.1f;

    // Forgets every point (used after a teleport, so no ribbon spans the jump).
    void Clear() { points_.clear(); }
    int positionCount() const { return static_cast<int>(points_.size()); }
    Vector3 GetPosition(int index) const { return points_[index].position; }
    const std::vector<Point>& points() const { return points_; }
    // Width and colour at a point's age fraction (0 = newest, 1 = about to vanish).
    float WidthAt(float ageFraction) const;
    Color ColorAt(float ageFraction) const;

    void OnEnable() override;
    void LateUpdate() override;
    Bounds bounds() const override;

private:
    std::vector<Point> points_;
};

}  // namespace engine
