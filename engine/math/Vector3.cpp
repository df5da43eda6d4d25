/*
 * Supplies the 3D vector operations that need more than inline arithmetic: lengths, clamped
 * interpolation, stepping, angles and projections. The functions keep no state and build on each
 * other, so the cut-off in normalized() also shapes ClampMagnitude, and the one in Project also
 * shapes ProjectOnPlane.
 */
#include "engine/math/Vector3.h"

#include <cmath>

#include "engine/math/Mathf.h"

namespace engine {

float Vector3::magnitude() const {
    return Mathf::Sqrt(sqrMagnitude());
}

bool Vector3::isFinite() const { return std::isfinite(x) && std::isfinite(y) && std::isfinite(z); }

Vector3 Vector3::normalized() const {
    const float length = magnitude();
    return length > 1e-5f ? *this / length : zero();
}

float Vector3::Distance(const Vector3& a, const Vector3& b) {
    return (a - b).magnitude();
}

Vector3 Vector3::Lerp(const Vector3& a, const Vector3& b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Vector3 Vector3::MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta) {
    const Vector3 delta = target - current;
    const float distance = delta.magnitude();
    if (distance <= maxDistanceDelta || distance == 0.0f) return target;
    return current + delta / distance * maxDistanceDelta;
}

float Vector3::Angle(const Vector3& from, const Vector3& to) {
    // atan2 keeps full precision near 0 and 180 degrees, where acos of the dot product does not.
    return Mathf::Atan2(Cross(from, to).magnitude(), Dot(from, to)) * Mathf::Rad2Deg;
}

// Only the sign of the dot product is used, so axis need not be of unit length; the angle itself
// is not measured in the plane across axis.
float Vector3::SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
    return Angle(from, to) * Mathf::Sign(Dot(axis, Cross(from, to)));
}

Vector3 Vector3::Project(const Vector3& v, const Vector3& onNormal) {
    const float sqrLength = onNormal.sqrMagnitude();
    if (sqrLength <= Mathf::Epsilon) return zero();
    // Dividing by the squared length makes up for a normal that is not of unit length: (3, 4, 0)
    // onto (2, 0, 0) gives 6 / 4 = 1.5, hence (3, 0, 0).
    return onNormal * (Dot(v, onNormal) / sqrLength);
}

Vector3 Vector3::ProjectOnPlane(const Vector3& v, const Vector3& planeNormal) {
    // A near-zero normal projects to zero, so v then comes back unchanged.
    return v - Project(v, planeNormal);
}

Vector3 Vector3::ClampMagnitude(const Vector3& v, float maxLength) {
    if (v.sqrMagnitude() <= maxLength * maxLength) return v;
    return v.normalized() * maxLength;
}

}  // namespace engine
