/*
 * Supplies the 2D vector operations that need a square root, a clamp or an arc tangent from Mathf,
 * each returning a new value and leaving its operands unchanged.
 */
#include "engine/math/Vector2.h"

#include "engine/math/Mathf.h"

namespace engine {

float Vector2::magnitude() const {
    return Mathf::Sqrt(sqrMagnitude());
}

Vector2 Vector2::normalized() const {
    const float length = magnitude();
    return length > 1e-5f ? *this / length : zero();
}

float Vector2::Distance(Vector2 a, Vector2 b) {
    return (a - b).magnitude();
}

Vector2 Vector2::Lerp(Vector2 a, Vector2 b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Vector2 Vector2::MoveTowards(Vector2 current, Vector2 target, float maxDistanceDelta) {
    const Vector2 delta = target - current;
    const float distance = delta.magnitude();
    // With a negative step the first test fails even when the points coincide, so the zero check
    // is what prevents a division by zero.
    if (distance <= maxDistanceDelta || distance == 0.0f) return target;
    return current + delta / distance * maxDistanceDelta;
}

float Vector2::Angle(Vector2 from, Vector2 to) {
    // atan2 keeps full precision near 0 and 180 degrees, where acos of the dot product does not.
    return Mathf::Atan2(Mathf::Abs(Cross(from, to)), Dot(from, to)) * Mathf::Rad2Deg;
}

float Vector2::SignedAngle(Vector2 from, Vector2 to) {
    return Angle(from, to) * Mathf::Sign(Cross(from, to));
}

Vector2 Vector2::ClampMagnitude(Vector2 v, float maxLength) {
    // Comparing squares spares short vectors the square root; (3, 4) with a limit of 2 has 25 > 4
    // and becomes (1.2, 1.6).
    if (v.sqrMagnitude() <= maxLength * maxLength) return v;
    return v.normalized() * maxLength;
}

}  // namespace engine
