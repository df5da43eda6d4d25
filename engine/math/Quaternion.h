#pragma once

#include "engine/math/Vector3.h"

namespace engine {

// A rotation as a unit quaternion (x, y, z imaginary, w real) in single precision. Angles are in degrees.
// q * v rotates v; (a * b) * v == a * (b * v), so b is applied first.
struct Quaternion {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    // Default-constructed rotations are the identity, not the (invalid) zero quaternion.
    constexpr Quaternion() = default;
    constexpr Quaternion(float x, float y, float z, float w) : x(x), y(y), z(z), w(w) {}

    static constexpr Quaternion identity() { return {0.0f, 0.0f, 0.0f, 1.0f}; }

    // The rotation that turns about Z by z, then about X by x, then about Y by y: Y * X * Z.
    // Euler(0, a, 0) turns forward (0, 0, 1) into (sin a, 0, cos a); a positive x pitches forward downwards.
    static Quaternion Euler(float x, float y, float z);
    static Quaternion Euler(const Vector3& euler);
    // Angles (x, y, z) with Euler(eulerAngles()) the same rotation, each in [0, 360) and x within 90 of 0.
    // At the poles (x = +-90) only y - z (or y + z) is defined; z is reported as 0 there.
    Vector3 eulerAngles() const;

    // Rotation by angle degrees about axis (normalised here); identity for a zero axis.
    static Quaternion AngleAxis(float angle, const Vector3& axis);
    // Angle in 0..360 and unit axis with AngleAxis(angle, axis) == this; axis is (1, 0, 0) for no rotation.
    void ToAngleAxis(float& angle, Vector3& axis) const;

    // The rotation whose forward axis points along forward and whose up axis lies in the plane of forward
    // and up. Identity for a zero forward; the shortest turn from (0, 0, 1) when up is parallel to it.
    static Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vector3::up());
    // The shortest rotation that turns the direction of from into the direction of to.
    static Quaternion FromToRotation(const Vector3& from, const Vector3& to);

    // Spherical interpolation along the shorter arc; t clamped to 0..1.
    static Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
    static Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
    // Normalised linear interpolation along the shorter arc: cheaper than Slerp, not constant speed.
    static Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t);
    static Quaternion LerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
    // Turns from towards to by at most maxDegreesDelta degrees.
    static Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta);

    static Quaternion Inverse(const Quaternion& q);
    static constexpr float Dot(const Quaternion& a, const Quaternion& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    // The angle in degrees (0..180) of the rotation that turns a into b.
    static float Angle(const Quaternion& a, const Quaternion& b);

    // Unit length; the identity when the squared length is not above Mathf::Epsilon.
    Quaternion normalized() const;
    void Normalize() { *this = normalized(); }
    static Quaternion Normalize(const Quaternion& q) { return q.normalized(); }

    constexpr Quaternion operator*(const Quaternion& o) const {
        return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y + y * o.w + z * o.x - x * o.z,
                w * o.z + z * o.w + x * o.y - y * o.x, w * o.w - x * o.x - y * o.y - z * o.z};
    }
    Quaternion& operator*=(const Quaternion& o) { return *this = *this * o; }
    // Rotates v; expects a unit quaternion.
    Vector3 operator*(const Vector3& v) const;
    // Exact comparison; q and -q are the same rotation but compare unequal.
    constexpr bool operator==(const Quaternion&) const = default;
};

}  // namespace engine
