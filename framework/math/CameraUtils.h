#pragma once

#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "framework/math/WorldPlane.h"

namespace OrvexGameUtils {

// Conversions between stick input, angles in degrees and world directions, relative to a camera's
// rotation and one of the world planes.
class CameraUtils {
public:
    static float GetAngleFromWorldDir(const engine::Vector3& dir, WorldPlane plane, float fallbackAngle);
    static float GetAngleFromDir(engine::Vector2 normalizedDir);
    static float GetAngleFromVector(engine::Vector2 v, float fallbackAngle);

    // The stick vector v expressed along the camera's axes projected onto the plane.
    static engine::Vector3 GetWorldVecFromCamera(const engine::Transform* camTr, engine::Vector2 v,
                                                 WorldPlane plane);
    static engine::Vector3 GetWorldVecFromCamera(const engine::Quaternion& rot, engine::Vector2 v,
                                                 WorldPlane plane);
    static engine::Vector2 GetPlaneVecFromCamera(const engine::Transform* camTr, engine::Vector2 v,
                                                 WorldPlane plane);
    static engine::Vector2 GetPlaneVecFromCamera(const engine::Quaternion& rot, engine::Vector2 v,
                                                 WorldPlane plane);

    // The camera-relative plane angle of the stick; tilt is its deflection, at most 1. A centred stick, or
    // one whose direction vanishes on the plane, gives angle 0 and tilt 0.
    static float GetJoyAngleAndTilt(const engine::Transform* camTr, engine::Vector2 inputv, WorldPlane plane,
                                    float& tilt);
    static float GetJoyAngleAndTilt(const engine::Quaternion& camRot, engine::Vector2 inputv,
                                    WorldPlane plane, float& tilt);

    static engine::Vector3 AngleToWorldVec(float angle, WorldPlane plane);
    // Turns against the sense of AngleToWorldVec: on XZ, (0, 0, 1) by 90 gives (-1, 0, 0).
    static engine::Vector3 RotateVecOnPlane(const engine::Vector3& v, float angle, WorldPlane plane);

    // A pose dist away from cen in the direction of yangle and xangle, looking back at cen.
    static void GetOrbitalLocation(const engine::Vector3& cen, float dist, float yangle, float xangle,
                                   float roll, engine::Vector3& orbitalPos, engine::Quaternion& orbitalRot);

private:
    static engine::Vector2 PlaneCoordinates(const engine::Vector3& v, WorldPlane plane);
    static void GetWorldAxes(const engine::Quaternion& rot, WorldPlane plane, engine::Vector3& a,
                             engine::Vector3& b);
    static void GetPlaneAxes(const engine::Quaternion& rot, WorldPlane plane, engine::Vector2& a,
                             engine::Vector2& b);
};

}  // namespace OrvexGameUtils
