#pragma once

#include "engine/math/Vector3.h"

namespace engine {

// An axis-aligned box given by its center and its half size (extents).
struct Bounds {
    Vector3 center;
    Vector3 extents;

    constexpr Bounds() = default;
    constexpr Bounds(const Vector3& center, const Vector3& size) : center(center), extents(size * 0.5f) {}

    constexpr Vector3 size() const { return extents * 2.0f; }
    constexpr Vector3 min() const { return center - extents; }
    constexpr Vector3 max() const { return center + extents; }
    void SetSize(const Vector3& size) { extents = size * 0.5f; }
    void SetMinMax(const Vector3& min, const Vector3& max);

    // Grows the box just enough to hold point (or the other box).
    void Encapsulate(const Vector3& point);
    void Encapsulate(const Bounds& other);
    // Grows the size by amount along every axis.
    void Expand(float amount);
    // Faces count as inside.
    bool Contains(const Vector3& point) const;
    // Boxes that touch count as intersecting.
    bool Intersects(const Bounds& other) const;
    // The point of the box nearest to point (point itself when inside).
    Vector3 ClosestPoint(const Vector3& point) const;

    constexpr bool operator==(const Bounds&) const = default;
};

}  // namespace engine
