/*
 * Checks how a camera's rotation and a stick or direction vector become headings and vectors on
 * one of three world planes, and how an orbiting camera is placed. On XZ, heading 0 is +z and 90
 * is +x. The first two tests go from the stick through the camera into the world, the next ones
 * between directions and angles, and the last repeats the stick conversions with a transform
 * instead of a bare rotation.
 */
#include "framework/math/CameraUtils.h"

#include <gtest/gtest.h>

#include "../../engine/math/MathAssertions.h"
#include "support/RuntimeFixture.h"

namespace OrvexGameUtils {
namespace {

using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;
using engine::testing::VectorNear;

struct JoyCase {
    const char* what;
    Quaternion camera;
    Vector2 stick;
    WorldPlane plane;
    float angle;
    float tilt;
};

TEST(CameraUtilsTest, JoyAngleAndTiltRelativeToTheCamera) {
    const Quaternion pitchedDown = Quaternion::Euler(30, 0, 0);
    // The corner stick {1, 1} has length 1.414 but its tilt stops at 1, while {-0.5, 0} keeps 0.5.
    // A pitch of 30 degrees costs no tilt. At 90 degrees the camera's forward has no part left on
    // the ground, so stick up gives tilt 0 while stick right still gives 1.
    const JoyCase cases[] = {
        {"centred", pitchedDown, {0, 0}, WorldPlane::XZ, 0, 0},
        {"below the dead zone", pitchedDown, {0.0009f, 0}, WorldPlane::XZ, 0, 0},
        {"up", pitchedDown, {0, 1}, WorldPlane::XZ, 0, 1},
        {"right", pitchedDown, {1, 0}, WorldPlane::XZ, 90, 1},
        {"left", pitchedDown, {-0.5f, 0}, WorldPlane::XZ, -90, 0.5f},
        {"square corner", pitchedDown, {1, 1}, WorldPlane::XZ, 45, 1},
        {"camera turned right", Quaternion::Euler(30, 90, 0), {0, 1}, WorldPlane::XZ, 90, 1},
        {"camera looking straight down, up", Quaternion::Euler(90, 0, 0), {0, 1}, WorldPlane::XZ, 0, 0},
        {"camera looking straight down, right", Quaternion::Euler(90, 0, 0), {1, 0}, WorldPlane::XZ, 90, 1},
        {"screen plane, up", Quaternion::identity(), {0, 0.7f}, WorldPlane::XY, 0, 0.7f},
        {"side plane, right", Quaternion::identity(), {1, 0}, WorldPlane::ZY, 90, 1},
    };
    for (const JoyCase& c : cases) {
        // No case expects -1, so a call that leaves tilt unwritten fails.
        float tilt = -1.0f;
        const float angle = CameraUtils::GetJoyAngleAndTilt(c.camera, c.stick, c.plane, tilt);
        EXPECT_NEAR(angle, c.angle, 1e-3f) << c.what;
        EXPECT_NEAR(tilt, c.tilt, 1e-5f) << c.what;
    }
}

TEST(CameraUtilsTest, WorldVectorFollowsTheFlattenedCameraAxes) {
    const Quaternion camera = Quaternion::Euler(40, 90, 0);  // looking along +x, pitched down
    // Length is kept here, not capped at 1: {0, 2} gives a vector of length 2, and the 40 degree
    // pitch does not shorten it.
    EXPECT_TRUE(
        VectorNear(CameraUtils::GetWorldVecFromCamera(camera, {0, 2}, WorldPlane::XZ), {2, 0, 0}, 1e-5f));
    EXPECT_TRUE(
        VectorNear(CameraUtils::GetWorldVecFromCamera(camera, {1, 0}, WorldPlane::XZ), {0, 0, -1}, 1e-5f));
    const Vector2 onPlane = CameraUtils::GetPlaneVecFromCamera(camera, {1, 0}, WorldPlane::XZ);
    EXPECT_NEAR(onPlane.x, 0.0f, 1e-5f);
    EXPECT_NEAR(onPlane.y, -1.0f, 1e-5f);
}

TEST(CameraUtilsTest, AnglesFromDirections) {
    // The last argument is returned when too little length is left on the plane: XZ drops the y of
    // 5, which leaves nothing, and 0.0009 is below the limit.
    EXPECT_EQ(CameraUtils::GetAngleFromWorldDir({0, 5, 0}, WorldPlane::XZ, 37), 37.0f);
    EXPECT_EQ(CameraUtils::GetAngleFromWorldDir({0, 0, 0.0009f}, WorldPlane::XZ, 37), 37.0f);
    EXPECT_NEAR(CameraUtils::GetAngleFromWorldDir({1, 0, 0}, WorldPlane::XZ, 0), 90.0f, 1e-4f);
    EXPECT_NEAR(CameraUtils::GetAngleFromWorldDir({0, 0, -1}, WorldPlane::XZ, 0), 180.0f, 1e-4f);
    EXPECT_NEAR(CameraUtils::GetAngleFromWorldDir({0, 1, 0}, WorldPlane::XY, 7), 0.0f, 1e-4f);
    EXPECT_NEAR(CameraUtils::GetAngleFromWorldDir({0, 0, 1}, WorldPlane::ZY, 7), 90.0f, 1e-4f);
    EXPECT_NEAR(CameraUtils::GetAngleFromDir({-1, 0}), -90.0f, 1e-4f);
    EXPECT_EQ(CameraUtils::GetAngleFromVector({0.0005f, 0}, 12), 12.0f);
    EXPECT_NEAR(CameraUtils::GetAngleFromVector({0, -3}, 12), 180.0f, 1e-4f);

    const WorldPlane planes[] = {WorldPlane::XZ, WorldPlane::XY, WorldPlane::ZY};
    for (WorldPlane plane : planes) {
        for (float angle : {-135.0f, -30.0f, 0.0f, 60.0f, 170.0f}) {
            // The fallback 999 lies outside the tested angles, so a round trip that wrongly takes
            // it fails.
            const Vector3 dir = CameraUtils::AngleToWorldVec(angle, plane);
            EXPECT_NEAR(CameraUtils::GetAngleFromWorldDir(dir, plane, 999), angle, 1e-3f)
                << static_cast<int>(plane) << " " << angle;
        }
    }
}

TEST(CameraUtilsTest, RotateOnPlaneTurnsAgainstTheAngleConvention) {
    // A positive turn lowers the heading: +z at 0 goes to -x at -90. The component off the plane,
    // 5 in the next two checks, passes through unchanged.
    EXPECT_TRUE(VectorNear(CameraUtils::RotateVecOnPlane({0, 0, 1}, 90, WorldPlane::XZ), {-1, 0, 0}, 1e-6f));
    EXPECT_TRUE(VectorNear(CameraUtils::RotateVecOnPlane({1, 0, 5}, 90, WorldPlane::XY), {0, 1, 5}, 1e-6f));
    EXPECT_TRUE(VectorNear(CameraUtils::RotateVecOnPlane({5, 1, 0}, 90, WorldPlane::ZY), {5, 0, -1}, 1e-6f));
}

TEST(CameraUtilsTest, OrbitalLocationLooksBackAtTheCentre) {
    const Vector3 centre(1, 2, 3);
    struct Case {
        float yaw, pitch;
    };
    for (const Case& c : {Case{0, 0}, Case{90, 0}, Case{-45, 30}, Case{200, -20}}) {
        Vector3 pos;
        Quaternion rot;
        CameraUtils::GetOrbitalLocation(centre, 10, c.yaw, c.pitch, 0, pos, rot);
        EXPECT_NEAR(Vector3::Distance(pos, centre), 10.0f, 1e-4f);
        EXPECT_TRUE(VectorNear(rot * Vector3::forward(), (centre - pos).normalized(), 1e-5f)) << c.yaw;
    }
    Vector3 pos;
    Quaternion rot;
    // Yaw is the heading from the centre out to the camera, so yaw 90 at distance 10 lands at x =
    // 1 + 10 and looks back along -x.
    CameraUtils::GetOrbitalLocation(centre, 10, 90, 0, 0, pos, rot);
    EXPECT_TRUE(VectorNear(pos, {11, 2, 3}, 1e-5f));
}

class CameraUtilsTransformTest : public stackfall_test::RuntimeFixture {};

TEST_F(CameraUtilsTransformTest, TransformOverloadsUseTheWorldRotation) {
    engine::GameObject* rig = Make("rig");
    engine::GameObject* cam = Make("cam", rig);
    // The yaw sits on the parent and only the pitch on the camera, so using the local rotation
    // alone would give heading 0, not 90.
    rig->transform()->SetRotation(Quaternion::Euler(0, 90, 0));
    cam->transform()->SetLocalRotation(Quaternion::Euler(30, 0, 0));
    float tilt = 0;
    EXPECT_NEAR(CameraUtils::GetJoyAngleAndTilt(cam->transform(), {0, 1}, WorldPlane::XZ, tilt), 90.0f,
                1e-3f);
    EXPECT_NEAR(tilt, 1.0f, 1e-6f);
    EXPECT_TRUE(VectorNear(CameraUtils::GetWorldVecFromCamera(cam->transform(), {0, 1}, WorldPlane::XZ),
                           {1, 0, 0}, 1e-5f));
    const Vector2 v = CameraUtils::GetPlaneVecFromCamera(cam->transform(), {0, 1}, WorldPlane::XZ);
    EXPECT_NEAR(v.x, 1.0f, 1e-5f);
}

}  // namespace
}  // namespace OrvexGameUtils
