/*
 * Supplies the 4D vector operations that need Mathf, with w counting as a full fourth component in
 * every length and distance.
 */
#include "engine/math/Vector4.h"

#include "engine/math/Mathf.h"

namespace engine {

float Vector4::magnitude() const {
    return Mathf::Sqrt(sqrMagnitude());
}

Vector4 Vector4::normalized() const {
    const float length = magnitude();
    return length > 1e-5f ? *this / length : zero();
}

float Vector4::Distance(const Vector4& a, const Vector4& b) {
    return (a - b).magnitude();
}

Vector4 Vector4::Lerp(const Vector4& a, const Vector4& b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Vector4 Vector4::MoveTowards(const Vector4& current, const Vector4& target, float maxDistanceDelta) {
    const Vector4 delta = target - current;
    const float distance = delta.magnitude();
    // Returning target itself ends the motion exactly on it, without overshoot or rounding; the
    // zero check keeps a negative step from dividing by zero.
    if (distance <= maxDistanceDelta || distance == 0.0f) return target;
    return current + delta / distance * maxDistanceDelta;
}

}  // namespace engine
