/*
 * Implements the helpers as plain arithmetic on their arguments; the random ones alone touch
 * shared state, the engine's generator, so the order of their draws matters. Angle differences
 * wrap both inputs into one turn before subtracting. Orientations are compared through their
 * rotated axes, not their raw components. The helpers that work along a given direction divide by
 * no length, so they need unit vectors.
 */
#include "framework/math/MathUtils.h"

#include <bit>
#include <cstdint>

#include "engine/core/Random.h"
#include "engine/math/Mathf.h"

namespace OrvexGameUtils {

using engine::Color;
using engine::Mathf;
using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;

namespace {

float Wrap(float t, float length) {
    return Mathf::Repeat(t, length);
}

// NaN fails both tests and passes through unchanged.
float ClampComponent(float v, float vmin, float vmax) {
    if (v < vmin) return vmin;
    if (v > vmax) return vmax;
    return v;
}

}  // namespace

int MathUtils::CompareFloat(float a, float b) {
    if (a == b) return 0;
    if (a < b) return -1;
    return 1;
}

// Equality within a margin does not chain: with margin 1, 0 equals 1 and 1 equals 2, yet 0 is less
// than 2. A sort needs the exact overload.
int MathUtils::CompareFloat(float a, float b, float margin) {
    if (Mathf::Abs(a - b) <= margin) return 0;
    if (a < b) return -1;
    return 1;
}

bool MathUtils::IsCloseEnough(float a, float b, float margin) {
    return Mathf::Abs(a - b) <= margin;
}

int MathUtils::GetNextPOT(int x) {
    // Doubling past 2^30 would overflow and never reach x; 2^30 is the best answer an int can give.
    constexpr int LARGEST = 1 << 30;
    int pot = 2;
    while (pot < x && pot < LARGEST) pot *= 2;
    return pot;
}

// The share of the remaining way to cover when a lerp continues from its previous result: going
// from 0.5 to 0.75 gives 0.5. From prevt 1 on nothing remains, and the early exit avoids dividing
// by zero.
float MathUtils::CalcIncrementalLerpTime(float prevt, float t) {
    if (prevt < 1.0f) return (t - prevt) / (1.0f - prevt);
    return 1.0f;
}

// Wraps the magnitude and puts the sign back, so -7 with length 5 gives -2, where a plain repeat
// would give 3.
float MathUtils::RepeatSigned(float v, float len) {
    if (v < 0.0f) return -Wrap(-v, len);
    return Wrap(v, len);
}

float MathUtils::NormalizeAnglePositive(float a) {
    if (a >= 0.0f && a < 360.0f) return a;
    return Wrap(a, 360.0f);
}

// The result lies in -180 to 180 with both ends possible: 540 gives 180 but -540 gives -180, the
// same direction with opposite signs. 270 gives -90.
float MathUtils::NormalizeAngle(float a) {
    if (a >= 0.0f) {
        if (a >= 360.0f) a = Wrap(a, 360.0f);
        if (a > 180.0f) a -= 360.0f;
    } else {
        if (a <= -360.0f) a = -Wrap(-a, 360.0f);
        if (a < -180.0f) a += 360.0f;
    }
    return a;
}

// The shorter signed turn: from 350 to 10 the raw difference is -340, corrected to 20. For
// opposite directions the sign depends on the order, 0 to 180 giving 180 and 180 to 0 giving -180.
float MathUtils::AngleDelta(float afrom, float ato) {
    const float from = NormalizeAnglePositive(afrom);
    const float to = NormalizeAnglePositive(ato);
    float d = to - from;
    if (d > 180.0f) {
        d -= 360.0f;
    } else if (d < -180.0f) {
        d += 360.0f;
    }
    return d;
}

float MathUtils::AngleAbsDelta(float afrom, float ato) {
    return Mathf::Abs(AngleDelta(afrom, ato));
}

// The arc cosine covers only 0 to 180, so the sign of x picks the side: (-1, 0) gives -90. x has
// no other influence, hence (x, z) must be of unit length; the clamp absorbs rounding that would
// otherwise yield NaN.
float MathUtils::GetAngleFromDir2D(float x, float z) {
    const float angle = Mathf::Acos(Mathf::Clamp(z, -1.0f, 1.0f)) * RAD_TO_DEG;
    return x < 0.0f ? -angle : angle;
}

// Height is ignored. Points closer than about 0.0003 in plan view have no usable direction and
// give defaultAngle.
float MathUtils::GetAngleToPoint2DEx(const Vector3& pos, const Vector3& tgt, float defaultAngle) {
    const Vector3 flat(tgt.x - pos.x, 0.0f, tgt.z - pos.z);
    if (flat.sqrMagnitude() <= 1e-7f) return defaultAngle;
    const Vector3 dir = flat.normalized();
    return GetAngleFromDir2D(dir.x, dir.z);
}

// The dead zone includes its edge, so a centred stick gets defaultAngle even with deadZone 0. Tilt
// is measured from the centre, not from that edge, and therefore jumps on leaving the zone. A
// stick pushed left gives -90, wrapped to 270.
Vector2 MathUtils::GetJoyAngleAndTilt(Vector2 rawJoyVec, float defaultAngle, float deadZone) {
    if (rawJoyVec.sqrMagnitude() <= deadZone * deadZone) return {defaultAngle, 0.0f};
    const Vector2 n = rawJoyVec.normalized();
    const float angle = NormalizeAnglePositive(Mathf::Atan2(n.x, n.y) * RAD_TO_DEG);
    const float tilt = Mathf::Min(rawJoyVec.magnitude(), 1.0f);
    return {angle, tilt};
}

// The negated angle makes positive turns follow the heading convention: (0, 0, 1) by 90 has s = -1
// and c = 0, giving (1, 0, 0).
Vector3 MathUtils::RotateY(const Vector3& v, float a) {
    const float rad = a * -DEG_TO_RAD;
    const float s = Mathf::Sin(rad);
    const float c = Mathf::Cos(rad);
    return {c * v.x - s * v.z, v.y, s * v.x + c * v.z};
}

Vector2 MathUtils::RotateVec2(Vector2 pos, float ang) {
    const float rad = ang * -DEG_TO_RAD;
    const float s = Mathf::Sin(rad);
    const float c = Mathf::Cos(rad);
    return {c * pos.x - s * pos.y, s * pos.x + c * pos.y};
}

Vector3 MathUtils::RotateVec180Y(const Vector3& v) {
    return {-v.x, v.y, -v.z};
}

Vector2 MathUtils::GetXZ(const Vector3& pos) {
    return {pos.x, pos.z};
}
Vector2 MathUtils::Vec3xy(const Vector3& v) {
    return {v.x, v.y};
}
Vector2 MathUtils::Vec3xz(const Vector3& v) {
    return {v.x, v.z};
}
Vector2 MathUtils::Vec3yz(const Vector3& v) {
    return {v.y, v.z};
}

// Splits off the part of vec along dir and adds it back scaled: 1 changes nothing, 0 flattens and
// -1 mirrors. dir must be a unit vector.
Vector3 MathUtils::ScaleVectorAlongDirection(const Vector3& vec, const Vector3& dir, float scale) {
    const float a = Vector3::Dot(vec, dir);
    return vec - dir * a + dir * (a * scale);
}

Vector3 MathUtils::ZeroVectorAlongDirection(const Vector3& vec, const Vector3& dir) {
    return vec - dir * Vector3::Dot(vec, dir);
}

Vector3 MathUtils::Clamp01Vector3(const Vector3& v) {
    return ClampVector3(v, 0.0f, 1.0f);
}

Vector3 MathUtils::ClampVector3(const Vector3& v, const Vector3& vmin, const Vector3& vmax) {
    return {ClampComponent(v.x, vmin.x, vmax.x), ClampComponent(v.y, vmin.y, vmax.y),
            ClampComponent(v.z, vmin.z, vmax.z)};
}

Vector3 MathUtils::ClampVector3(const Vector3& v, float vmin, float vmax) {
    return {ClampComponent(v.x, vmin, vmax), ClampComponent(v.y, vmin, vmax),
            ClampComponent(v.z, vmin, vmax)};
}

// Each axis is tested alone, so points up to thresh times the square root of 3 apart can still
// match.
bool MathUtils::VecEquals(const Vector3& a, const Vector3& b, float thresh) {
    return Mathf::Abs(a.x - b.x) <= thresh && Mathf::Abs(a.y - b.y) <= thresh &&
           Mathf::Abs(a.z - b.z) <= thresh;
}

Vector3 MathUtils::ProjectPointOnPlane(const Vector3& v, const engine::Plane& plane) {
    return v - plane.normal * plane.GetDistanceToPoint(v);
}

// The plane holds the points whose dot product with the unit planeNormal is planeDist. A negative
// t is accepted, so the hit may lie behind the origin. From height 5 straight down onto planeDist
// 0, t is -5 / -1 = 5.
Vector3 MathUtils::PlaneRayInterection(const Vector3& planeNormal, float planeDist, const Vector3& rayOrigin,
                                       const Vector3& rayDir) {
    const float t =
        Vector3::Dot(planeNormal * planeDist - rayOrigin, planeNormal) / Vector3::Dot(planeNormal, rayDir);
    return rayOrigin + rayDir * t;
}

Vector3 MathUtils::CatmullRom(const Vector3& p0, const Vector3& p1, const Vector3& p2, const Vector3& p3,
                              float t) {
    return {CatmullRom(p0.x, p1.x, p2.x, p3.x, t), CatmullRom(p0.y, p1.y, p2.y, p3.y, t),
            CatmullRom(p0.z, p1.z, p2.z, p3.z, t)};
}

// Passes through p1 at t = 0 and p2 at t = 1, with slope (p2 - p0) / 2 at p1 and (p3 - p1) / 2 at
// p2, so consecutive segments join smoothly.
float MathUtils::CatmullRom(float p0, float p1, float p2, float p3, float t) {
    const float t2 = t * t;
    const float t3 = t2 * t;
    return 0.5f * (2.0f * p1 + (p2 - p0) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t2 +
                   (3.0f * p1 - p0 - 3.0f * p2 + p3) * t3);
}

Quaternion MathUtils::NormalizeQuat(const Quaternion& q) {
    const float s = q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w;
    // Written as a negated test so that a NaN sum also ends in identity.
    if (!(s > Mathf::Epsilon)) return Quaternion::identity();
    const float length = Mathf::Sqrt(s);
    return {q.x / length, q.y / length, q.z / length, q.w / length};
}

// Compares raw components, so q and -q differ here although they are the same rotation;
// GetQuatDiffSq treats them as equal.
bool MathUtils::QuatEquals(const Quaternion& a, const Quaternion& b, float thresh) {
    return Mathf::Abs(a.x - b.x) <= thresh && Mathf::Abs(a.y - b.y) <= thresh &&
           Mathf::Abs(a.z - b.z) <= thresh && Mathf::Abs(a.w - b.w) <= thresh;
}

// The x axis rotated by q, written out as a matrix column; this and the two axes below are unit
// vectors only if q is normalized.
Vector3 MathUtils::GetRightVector(const Quaternion& q) {
    return {1.0f - 2.0f * (q.y * q.y + q.z * q.z), 2.0f * (q.x * q.y + q.w * q.z),
            2.0f * (q.x * q.z - q.w * q.y)};
}

Vector3 MathUtils::GetUpVector(const Quaternion& q) {
    return {2.0f * (q.x * q.y - q.w * q.z), 1.0f - 2.0f * (q.x * q.x + q.z * q.z),
            2.0f * (q.y * q.z + q.w * q.x)};
}

Vector3 MathUtils::GetForwardVector(const Quaternion& q) {
    return {2.0f * (q.x * q.z + q.w * q.y), 2.0f * (q.y * q.z - q.w * q.x),
            1.0f - 2.0f * (q.x * q.x + q.y * q.y)};
}

void MathUtils::GetVectors(const Quaternion& q, Vector3& x_axis, Vector3& y_axis, Vector3& z_axis) {
    x_axis = GetRightVector(q);
    y_axis = GetUpVector(q);
    z_axis = GetForwardVector(q);
}

// The largest squared distance between matching axis tips: 2 for a quarter turn apart, 4 for a
// half turn.
float MathUtils::GetQuatDiffSq(const Quaternion& a, const Quaternion& b) {
    const float right = (GetRightVector(a) - GetRightVector(b)).sqrMagnitude();
    const float up = (GetUpVector(a) - GetUpVector(b)).sqrMagnitude();
    const float forward = (GetForwardVector(a) - GetForwardVector(b)).sqrMagnitude();
    return Mathf::Max(right, Mathf::Max(up, forward));
}

Vector3 MathUtils::GetMatrixVec(const engine::Matrix4x4& m, int i) {
    return {m(0, i), m(1, i), m(2, i)};
}

Vector3 MathUtils::GetTranslation(const engine::Matrix4x4& m) {
    return GetMatrixVec(m, 3);
}

Color MathUtils::ReplaceAlpha(const Color& c, float a) {
    return {c.r, c.g, c.b, a};
}

Color MathUtils::ScaleAlpha(const Color& c, float scale) {
    return {c.r, c.g, c.b, c.a * scale};
}

// Separate statements fix the draw order x, y, z, on which a repeatable seeded sequence depends.
Vector3 MathUtils::GetRandomVec(const Vector3& vFrom, const Vector3& vTo) {
    const float x = engine::Random::Range(vFrom.x, vTo.x);
    const float y = engine::Random::Range(vFrom.y, vTo.y);
    const float z = engine::Random::Range(vFrom.z, vTo.z);
    return {x, y, z};
}

Quaternion MathUtils::GetRandomQuat(float angleFrom, float angleTo, const Vector3& baseAxis,
                                    const Vector3& axisRotFrom, const Vector3& axisRotTo) {
    // The angle is drawn before the three axis rotations; swapping them would change the results
    // for a given seed.
    const float angle = engine::Random::Range(angleFrom, angleTo);
    const Vector3 euler = GetRandomVec(axisRotFrom, axisRotTo);
    const Vector3 axis = Quaternion::Euler(euler) * baseAxis.normalized();
    return Quaternion::AngleAxis(angle, axis);
}

// The unsigned casts let negative masks count their sign bit, so -1 has 32 bits set. 7 against 8
// gives 3 - 1 = 2.
int MathUtils::CompareNumberOfBitsSet(int a, int b) {
    if (a == b) return 0;
    return std::popcount(static_cast<uint32_t>(a)) - std::popcount(static_cast<uint32_t>(b));
}

// Scans upwards from startBit, a negative one counting as 0: mask 12 gives 2 from bit 0 and 3 from
// bit 3. A startBit above 31 skips the loop and gives 0.
int MathUtils::GetFirstBitSet(int mask, int startBit) {
    const uint32_t bits = static_cast<uint32_t>(mask);
    for (int k = startBit < 0 ? 0 : startBit; k <= 31; ++k) {
        if ((bits & (1u << k)) != 0) return k;
    }
    return 0;
}

}  // namespace OrvexGameUtils
