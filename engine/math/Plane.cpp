/*
 * Builds planes from a normal or from points, and intersects them with rays by dividing the signed
 * gap by the ray's movement along the normal.
 */
#include "engine/math/Plane.h"

namespace engine {

Plane::Plane(const Vector3& inNormal, float inDistance)
    : normal(inNormal.normalized()), distance(inDistance) {}

// The distance is computed from the normalised member, which works because normal is declared, and
// so initialised, before distance.
Plane::Plane(const Vector3& inNormal, const Vector3& inPoint)
    : normal(inNormal.normalized()), distance(-Vector3::Dot(normal, inPoint)) {}

Plane::Plane(const Vector3& a, const Vector3& b, const Vector3& c)
    : normal(Vector3::Cross(b - a, c - a).normalized()), distance(-Vector3::Dot(normal, a)) {}

bool Plane::Raycast(const Ray& ray, float& enter) const {
    const float along = Vector3::Dot(ray.direction(), normal);
    const float gap = -GetDistanceToPoint(ray.origin());
    if (along == 0.0f) {
        enter = 0.0f;
        return false;
    }
    // From 3 above an upward plane, looking straight down, gap = -3 and along = -1 give 3. An
    // origin on the plane gives 0, which counts as a miss.
    enter = gap / along;
    return enter > 0.0f;
}

}  // namespace engine
