#pragma once

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Plane.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace OrvexGameUtils {

// Stateless scalar, angle, vector, rotation, matrix, colour and bit-mask helpers. Angles are in degrees;
// a heading a turns forward (0, 0, 1) into (sin a, 0, cos a). Everything is computed in single precision.
class MathUtils {
public:
    static constexpr float RAD_TO_DEG = 57.29578f;
    static constexpr float DEG_TO_RAD = 0.017453292f;

    // Scalars and comparisons.
    // Any comparison involving NaN gives 1.
    static int CompareFloat(float a, float b);
    static int CompareFloat(float a, float b, float margin);
    static bool IsCloseEnough(float a, float b, float margin);
    // Never below 2; saturates at 2^30, the largest power of two an int holds.
    static int GetNextPOT(int x);
    static float CalcIncrementalLerpTime(float prevt, float t);
    static float RepeatSigned(float v, float len);

    // Angles.
    static float NormalizeAnglePositive(float a);
    static float NormalizeAngle(float a);
    static float AngleDelta(float afrom, float ato);
    static float AngleAbsDelta(float afrom, float ato);
    static float GetAngleFromDir2D(float x, float z);
    static float GetAngleToPoint2DEx(const engine::Vector3& pos, const engine::Vector3& tgt,
                                     float defaultAngle);
    // (angle, tilt): angle 0 is the stick pushed up, 90 pushed right.
    static engine::Vector2 GetJoyAngleAndTilt(engine::Vector2 rawJoyVec, float defaultAngle, float deadZone);
    static engine::Vector3 RotateY(const engine::Vector3& v, float a);
    static engine::Vector2 RotateVec2(engine::Vector2 pos, float ang);
    static engine::Vector3 RotateVec180Y(const engine::Vector3& v);

    // Vectors.
    static engine::Vector2 GetXZ(const engine::Vector3& pos);
    static engine::Vector2 Vec3xy(const engine::Vector3& v);
    static engine::Vector2 Vec3xz(const engine::Vector3& v);
    static engine::Vector2 Vec3yz(const engine::Vector3& v);
    static engine::Vector3 ScaleVectorAlongDirection(const engine::Vector3& vec, const engine::Vector3& dir,
                                                     float scale);
    static engine::Vector3 ZeroVectorAlongDirection(const engine::Vector3& vec, const engine::Vector3& dir);
    static engine::Vector3 Clamp01Vector3(const engine::Vector3& v);
    static engine::Vector3 ClampVector3(const engine::Vector3& v, const engine::Vector3& vmin,
                                        const engine::Vector3& vmax);
    static engine::Vector3 ClampVector3(const engine::Vector3& v, float vmin, float vmax);
    static bool VecEquals(const engine::Vector3& a, const engine::Vector3& b, float thresh);
    static engine::Vector3 ProjectPointOnPlane(const engine::Vector3& v, const engine::Plane& plane);
    // A ray parallel to the plane yields non-finite coordinates; callers avoid it.
    static engine::Vector3 PlaneRayInterection(const engine::Vector3& planeNormal, float planeDist,
                                               const engine::Vector3& rayOrigin,
                                               const engine::Vector3& rayDir);
    static engine::Vector3 CatmullRom(const engine::Vector3& p0, const engine::Vector3& p1,
                                      const engine::Vector3& p2, const engine::Vector3& p3, float t);
    static float CatmullRom(float p0, float p1, float p2, float p3, float t);

    // Rotations.
    static engine::Quaternion NormalizeQuat(const engine::Quaternion& q);
    static bool QuatEquals(const engine::Quaternion& a, const engine::Quaternion& b, float thresh);
    static engine::Vector3 GetRightVector(const engine::Quaternion& q);
    static engine::Vector3 GetUpVector(const engine::Quaternion& q);
    static engine::Vector3 GetForwardVector(const engine::Quaternion& q);
    static void GetVectors(const engine::Quaternion& q, engine::Vector3& x_axis, engine::Vector3& y_axis,
                           engine::Vector3& z_axis);
    // 0 for equal orientations, q and -q included.
    static float GetQuatDiffSq(const engine::Quaternion& a, const engine::Quaternion& b);

    // Matrices and colours.
    static engine::Vector3 GetMatrixVec(const engine::Matrix4x4& m, int i);
    static engine::Vector3 GetTranslation(const engine::Matrix4x4& m);
    static engine::Color ReplaceAlpha(const engine::Color& c, float a);
    static engine::Color ScaleAlpha(const engine::Color& c, float scale);

    // Random vectors and rotations, drawn from the engine's one generator in a fixed order.
    static engine::Vector3 GetRandomVec(const engine::Vector3& vFrom, const engine::Vector3& vTo);
    static engine::Quaternion GetRandomQuat(float angleFrom, float angleTo, const engine::Vector3& baseAxis,
                                            const engine::Vector3& axisRotFrom,
                                            const engine::Vector3& axisRotTo);

    // Bit masks.
    // A difference of bit counts, not only a sign.
    static int CompareNumberOfBitsSet(int a, int b);
    // 0 when no bit from startBit up is set: test bit 0 separately where that matters.
    static int GetFirstBitSet(int mask, int startBit);
};

}  // namespace OrvexGameUtils
