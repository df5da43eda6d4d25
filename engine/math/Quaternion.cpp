#include "engine/math/Quaternion.h"

#include "engine/math/Mathf.h"

namespace engine {
namespace {

constexpr Quaternion Negated(const Quaternion& q) {
    return {-q.x, -q.y, -q.z, -q.w};
}

// Wraps degrees into [0, 360); the final test catches values a hair below 0 that round up to 360.
float WrapDegrees(float degrees) {
    float wrapped = Mathf::Repeat(degrees, 360.0f);
    if (wrapped >= 360.0f) wrapped = 0.0f;
    return wrapped + 0.0f;  // turns -0 into +0
}

// Rotation whose matrix has the orthonormal columns right, up, forward.
Quaternion FromBasis(const Vector3& r, const Vector3& u, const Vector3& f) {
    // Pick the largest diagonal term to divide by, so that no branch divides by a small number.
    const float trace = r.x + u.y + f.z;
    Quaternion q;
    if (trace > 0.0f) {
        const float s = Mathf::Sqrt(trace + 1.0f) * 2.0f;
        q = {(u.z - f.y) / s, (f.x - r.z) / s, (r.y - u.x) / s, 0.25f * s};
    } else if (r.x > u.y && r.x > f.z) {
        const float s = Mathf::Sqrt(1.0f + r.x - u.y - f.z) * 2.0f;
        q = {0.25f * s, (u.x + r.y) / s, (f.x + r.z) / s, (u.z - f.y) / s};
    } else if (u.y > f.z) {
        const float s = Mathf::Sqrt(1.0f + u.y - r.x - f.z) * 2.0f;
        q = {(u.x + r.y) / s, 0.25f * s, (f.y + u.z) / s, (f.x - r.z) / s};
    } else {
        const float s = Mathf::Sqrt(1.0f + f.z - r.x - u.y) * 2.0f;
        q = {(f.x + r.z) / s, (f.y + u.z) / s, 0.25f * s, (r.y - u.x) / s};
    }
    return q.normalized();
}

}  // namespace

Quaternion Quaternion::Euler(float x, float y, float z) {
    // The product Y * X * Z written out, which rounds less than three quaternion products.
    const float hx = x * Mathf::Deg2Rad * 0.5f;
    const float hy = y * Mathf::Deg2Rad * 0.5f;
    const float hz = z * Mathf::Deg2Rad * 0.5f;
    const float sx = Mathf::Sin(hx), cx = Mathf::Cos(hx);
    const float sy = Mathf::Sin(hy), cy = Mathf::Cos(hy);
    const float sz = Mathf::Sin(hz), cz = Mathf::Cos(hz);
    return {cy * sx * cz + sy * cx * sz, sy * cx * cz - cy * sx * sz, cy * cx * sz - sy * sx * cz,
            cy * cx * cz + sy * sx * sz};
}

Quaternion Quaternion::Euler(const Vector3& euler) {
    return Euler(euler.x, euler.y, euler.z);
}

Vector3 Quaternion::eulerAngles() const {
    // With half angles a = y/2, b = z/2 and c = cos(x/2), s = sin(x/2), the components satisfy
    //   w + x = cos(a - b)(c + s),  y - z = sin(a - b)(c + s),
    //   w - x = cos(a + b)(c - s),  y + z = sin(a + b)(c - s).
    // Reading the angles through atan2 of these pairs stays accurate right up to the poles, where asin of a
    // matrix entry loses half its digits.
    const float plusLength = Mathf::Sqrt((w + x) * (w + x) + (y - z) * (y - z));   // c + s
    const float minusLength = Mathf::Sqrt((w - x) * (w - x) + (y + z) * (y + z));  // c - s
    const float pitch = 2.0f * Mathf::Atan2(plusLength - minusLength, plusLength + minusLength);
    float aMinusB = Mathf::Atan2(y - z, w + x);
    float aPlusB = Mathf::Atan2(y + z, w - x);
    // At a pole one pair vanishes and its angle is noise; choosing it equal to the other sets z to 0.
    const float poleTolerance = 1e-5f * (plusLength + minusLength);
    if (minusLength <= poleTolerance) aPlusB = aMinusB;
    if (plusLength <= poleTolerance) aMinusB = aPlusB;
    const float yaw = aMinusB + aPlusB;
    const float roll = aPlusB - aMinusB;
    return {WrapDegrees(pitch * Mathf::Rad2Deg), WrapDegrees(yaw * Mathf::Rad2Deg),
            WrapDegrees(roll * Mathf::Rad2Deg)};
}

Quaternion Quaternion::AngleAxis(float angle, const Vector3& axis) {
    const Vector3 unit = axis.normalized();
    if (unit == Vector3::zero()) return identity();
    const float half = angle * Mathf::Deg2Rad * 0.5f;
    const float s = Mathf::Sin(half);
    return {unit.x * s, unit.y * s, unit.z * s, Mathf::Cos(half)};
}

void Quaternion::ToAngleAxis(float& angle, Vector3& axis) const {
    const Quaternion q = normalized();
    const Vector3 v(q.x, q.y, q.z);
    const float sinHalf = v.magnitude();
    angle = 2.0f * Mathf::Atan2(sinHalf, q.w) * Mathf::Rad2Deg;
    axis = sinHalf > Mathf::Epsilon ? v / sinHalf : Vector3::right();
}

Quaternion Quaternion::LookRotation(const Vector3& forward, const Vector3& up) {
    const Vector3 f = forward.normalized();
    if (f == Vector3::zero()) return identity();
    Vector3 r = Vector3::Cross(up.normalized(), f);
    if (r.magnitude() < 1e-6f) return FromToRotation(Vector3::forward(), f);
    r.Normalize();
    const Vector3 u = Vector3::Cross(f, r);
    return FromBasis(r, u, f);
}

Quaternion Quaternion::FromToRotation(const Vector3& from, const Vector3& to) {
    const Vector3 a = from.normalized();
    const Vector3 b = to.normalized();
    if (a == Vector3::zero() || b == Vector3::zero()) return identity();
    const float cosine = Vector3::Dot(a, b);
    if (cosine < -0.999999f) {
        // Opposite directions: any axis perpendicular to a gives a shortest (half) turn.
        Vector3 axis = Vector3::Cross(Vector3::right(), a);
        if (axis.sqrMagnitude() < 1e-6f) axis = Vector3::Cross(Vector3::up(), a);
        return AngleAxis(180.0f, axis);
    }
    const Vector3 c = Vector3::Cross(a, b);
    return Quaternion(c.x, c.y, c.z, 1.0f + cosine).normalized();
}

Quaternion Quaternion::SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
    Quaternion end = b;
    float cosine = Dot(a, b);
    if (cosine < 0.0f) {
        end = Negated(b);
        cosine = -cosine;
    }
    float wa = 1.0f - t;
    float wb = t;
    // Close rotations: the sine ratio is 0/0 in the limit and the straight line is indistinguishable.
    if (cosine < 0.9995f) {
        const float theta = Mathf::Acos(cosine);
        const float sinTheta = Mathf::Sin(theta);
        wa = Mathf::Sin(wa * theta) / sinTheta;
        wb = Mathf::Sin(wb * theta) / sinTheta;
    }
    return Quaternion(wa * a.x + wb * end.x, wa * a.y + wb * end.y, wa * a.z + wb * end.z,
                      wa * a.w + wb * end.w)
        .normalized();
}

Quaternion Quaternion::Slerp(const Quaternion& a, const Quaternion& b, float t) {
    return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::LerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
    const Quaternion end = Dot(a, b) < 0.0f ? Negated(b) : b;
    const float s = 1.0f - t;
    return Quaternion(s * a.x + t * end.x, s * a.y + t * end.y, s * a.z + t * end.z, s * a.w + t * end.w)
        .normalized();
}

Quaternion Quaternion::Lerp(const Quaternion& a, const Quaternion& b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta) {
    const float angle = Angle(from, to);
    if (angle <= maxDegreesDelta) return to;
    return SlerpUnclamped(from, to, maxDegreesDelta / angle);
}

Quaternion Quaternion::Inverse(const Quaternion& q) {
    const float sqrLength = Dot(q, q);
    if (sqrLength <= Mathf::Epsilon) return identity();
    return {-q.x / sqrLength, -q.y / sqrLength, -q.z / sqrLength, q.w / sqrLength};
}

float Quaternion::Angle(const Quaternion& a, const Quaternion& b) {
    // From the relative rotation via atan2, exact for equal inputs and accurate for tiny angles.
    const Quaternion d = Inverse(a) * b;
    const float sinHalf = Vector3(d.x, d.y, d.z).magnitude();
    return 2.0f * Mathf::Atan2(sinHalf, Mathf::Abs(d.w)) * Mathf::Rad2Deg;
}

Quaternion Quaternion::normalized() const {
    const float sqrLength = Dot(*this, *this);
    if (sqrLength <= Mathf::Epsilon) return identity();
    const float length = Mathf::Sqrt(sqrLength);
    return {x / length, y / length, z / length, w / length};
}

Vector3 Quaternion::operator*(const Vector3& v) const {
    // v + 2w(u x v) + 2u x (u x v), with u the vector part.
    const Vector3 u(x, y, z);
    const Vector3 t = Vector3::Cross(u, v) * 2.0f;
    return v + t * w + Vector3::Cross(u, t);
}

}  // namespace engine
