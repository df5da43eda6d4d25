/*
 * Converts between angles, directions and camera-relative input on one of three world planes. Each
 * plane has a first and a second axis, and angles are in degrees, measured from the second axis
 * towards the first. Stick input is turned into a world or plane vector by flattening two of the
 * camera's axes onto the plane and weighting them with the input. The functions keep no state, and
 * the Transform overloads only pass the rotation on.
 */
#include "framework/math/CameraUtils.h"

#include "engine/math/Mathf.h"
#include "engine/math/Matrix4x4.h"
#include "framework/math/MathUtils.h"

namespace OrvexGameUtils {

using engine::Mathf;
using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;

namespace {

// A squared length, so it stands for a length of 0.001; the limit below it is a plain length.
constexpr float MIN_SQR_LENGTH = 0.000001f;
constexpr float MIN_PLANE_LENGTH = 0.0001f;

struct CameraAxes {
    Vector3 right;
    Vector3 up;
    Vector3 forward;
};

CameraAxes AxesOf(const Quaternion& rot) {
    const engine::Matrix4x4 m = engine::Matrix4x4::Rotate(rot);
    return {MathUtils::GetMatrixVec(m, 0), MathUtils::GetMatrixVec(m, 1), MathUtils::GetMatrixVec(m, 2)};
}

}  // namespace

Vector2 CameraUtils::PlaneCoordinates(const Vector3& v, WorldPlane plane) {
    switch (plane) {
        case WorldPlane::XY:
            return {v.x, v.y};
        case WorldPlane::ZY:
            // z comes first on this plane, and the axis functions below keep to the same order.
            return {v.z, v.y};
        case WorldPlane::XZ:
            break;
    }
    return {v.x, v.z};
}

float CameraUtils::GetAngleFromWorldDir(const Vector3& dir, WorldPlane plane, float fallbackAngle) {
    const Vector2 p = PlaneCoordinates(dir, plane);
    if (p.x * p.x + p.y * p.y < MIN_SQR_LENGTH) return fallbackAngle;
    // The first coordinate is the sine part, so 0 degrees lies along the second axis: on XZ, (0,
    // 0, 1) gives 0, (1, 0, 0) gives 90 and (-1, 0, 0) gives -90.
    return Mathf::Atan2(p.x, p.y) * MathUtils::RAD_TO_DEG;
}

// Has no length test, so the caller must pass a real direction; GetAngleFromVector is the variant
// with a fallback.
float CameraUtils::GetAngleFromDir(Vector2 normalizedDir) {
    return Mathf::Atan2(normalizedDir.x, normalizedDir.y) * MathUtils::RAD_TO_DEG;
}

float CameraUtils::GetAngleFromVector(Vector2 v, float fallbackAngle) {
    if (v.sqrMagnitude() < MIN_SQR_LENGTH) return fallbackAngle;
    return Mathf::Atan2(v.x, v.y) * MathUtils::RAD_TO_DEG;
}

void CameraUtils::GetWorldAxes(const Quaternion& rot, WorldPlane plane, Vector3& a, Vector3& b) {
    const CameraAxes axes = AxesOf(rot);
    switch (plane) {
        case WorldPlane::XY:
            a = Vector3(axes.right.x, axes.right.y, 0.0f).normalized();
            b = Vector3(axes.up.x, axes.up.y, 0.0f).normalized();
            return;
        case WorldPlane::ZY:
            // The first axis comes from the camera's forward, not its right, to match z as the
            // first coordinate.
            a = Vector3(0.0f, axes.forward.y, axes.forward.z).normalized();
            b = Vector3(0.0f, axes.up.y, axes.up.z).normalized();
            return;
        case WorldPlane::XZ:
            break;
    }
    // Normalising after flattening keeps the input's strength independent of pitch: a camera
    // looking 60 degrees down has a flattened forward of length 0.5, which is brought back to 1.
    a = Vector3(axes.right.x, 0.0f, axes.right.z).normalized();
    b = Vector3(axes.forward.x, 0.0f, axes.forward.z).normalized();
}

void CameraUtils::GetPlaneAxes(const Quaternion& rot, WorldPlane plane, Vector2& a, Vector2& b) {
    const CameraAxes axes = AxesOf(rot);
    switch (plane) {
        case WorldPlane::XY:
            a = Vector2(axes.right.x, axes.right.y).normalized();
            b = Vector2(axes.up.x, axes.up.y).normalized();
            return;
        case WorldPlane::ZY:
            a = Vector2(axes.forward.z, axes.forward.y).normalized();
            b = Vector2(axes.up.z, axes.up.y).normalized();
            return;
        case WorldPlane::XZ:
            break;
    }
    a = Vector2(axes.right.x, axes.right.z).normalized();
    b = Vector2(axes.forward.x, axes.forward.z).normalized();
}

// camTr must not be null; it is used without a test.
Vector3 CameraUtils::GetWorldVecFromCamera(const engine::Transform* camTr, Vector2 v, WorldPlane plane) {
    return GetWorldVecFromCamera(camTr->rotation(), v, plane);
}

Vector3 CameraUtils::GetWorldVecFromCamera(const Quaternion& rot, Vector2 v, WorldPlane plane) {
    Vector3 a, b;
    GetWorldAxes(rot, plane, a, b);
    return a * v.x + b * v.y;
}

Vector2 CameraUtils::GetPlaneVecFromCamera(const engine::Transform* camTr, Vector2 v, WorldPlane plane) {
    return GetPlaneVecFromCamera(camTr->rotation(), v, plane);
}

Vector2 CameraUtils::GetPlaneVecFromCamera(const Quaternion& rot, Vector2 v, WorldPlane plane) {
    Vector2 a, b;
    GetPlaneAxes(rot, plane, a, b);
    return a * v.x + b * v.y;
}

float CameraUtils::GetJoyAngleAndTilt(const engine::Transform* camTr, Vector2 inputv, WorldPlane plane,
                                      float& tilt) {
    return GetJoyAngleAndTilt(camTr->rotation(), inputv, plane, tilt);
}

float CameraUtils::GetJoyAngleAndTilt(const Quaternion& camRot, Vector2 inputv, WorldPlane plane,
                                      float& tilt) {
    // Set first, so both early returns leave a defined tilt. An angle of 0 with tilt 0 means no
    // direction, so callers need to look at the tilt as well.
    tilt = 0.0f;
    if (inputv.sqrMagnitude() < MIN_SQR_LENGTH) return 0.0f;
    const Vector2 w = GetPlaneVecFromCamera(camRot, inputv, plane);
    const float m = w.magnitude();
    if (m < MIN_PLANE_LENGTH) return 0.0f;
    // An input of (1, 1) can reach a length of 1.414, hence the cap. With an unrotated camera on
    // XZ, input (0.6, 0) gives tilt 0.6 and an angle of 90.
    tilt = Mathf::Min(m, 1.0f);
    return Mathf::Atan2(w.x / m, w.y / m) * MathUtils::RAD_TO_DEG;
}

// The inverse of GetAngleFromWorldDir, with a result of length one: 90 degrees on XZ gives (1, 0,
// 0).
Vector3 CameraUtils::AngleToWorldVec(float angle, WorldPlane plane) {
    const float rad = angle * MathUtils::DEG_TO_RAD;
    const float s = Mathf::Sin(rad);
    const float c = Mathf::Cos(rad);
    switch (plane) {
        case WorldPlane::XY:
            return {s, c, 0.0f};
        case WorldPlane::ZY:
            return {0.0f, c, s};
        case WorldPlane::XZ:
            break;
    }
    return {s, 0.0f, c};
}

// A positive angle turns against the direction in which GetAngleFromWorldDir grows: on XZ, 90
// takes (0, 0, 1) to (-1, 0, 0), whose angle is -90. The component off the plane is kept.
Vector3 CameraUtils::RotateVecOnPlane(const Vector3& v, float angle, WorldPlane plane) {
    const float rad = angle * MathUtils::DEG_TO_RAD;
    const float s = Mathf::Sin(rad);
    const float c = Mathf::Cos(rad);
    switch (plane) {
        case WorldPlane::XY:
            return {c * v.x - s * v.y, c * v.y + s * v.x, v.z};
        case WorldPlane::ZY:
            return {v.x, c * v.y + s * v.z, c * v.z - s * v.y};
        case WorldPlane::XZ:
            break;
    }
    return {c * v.x - s * v.z, v.y, c * v.z + s * v.x};
}

void CameraUtils::GetOrbitalLocation(const Vector3& cen, float dist, float yangle, float xangle, float roll,
                                     Vector3& orbitalPos, Quaternion& orbitalRot) {
    // The half turn decides the side: with both angles and roll at 0 and dist 5, the position is
    // cen + (0, 0, 5).
    orbitalRot = Quaternion::Euler(0.0f, yangle, 0.0f) * Quaternion::Euler(xangle, 0.0f, roll) *
                 Quaternion::Euler(0.0f, 180.0f, 0.0f);
    // Stepping back along the finished rotation's own forward axis keeps cen straight ahead at
    // whatever angles are given.
    orbitalPos = cen + orbitalRot * Vector3(0.0f, 0.0f, -dist);
}

}  // namespace OrvexGameUtils
