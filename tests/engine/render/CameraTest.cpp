/*
 * Checks the camera's conversions between world, viewport, screen and clip space, and the choice
 * of the main camera. Most checks go out through one conversion and come back through another, or
 * compare two independent ways to the same point, so few positions are written out by hand. The
 * results depend on the screen resolution set by the fixture, until a test gives the camera a
 * pixel size of its own.
 */
#include "engine/render/Camera.h"

#include <gtest/gtest.h>

#include "engine/math/Mathf.h"
#include "engine/render/Screen.h"
#include "support/RuntimeFixture.h"
#include "tests/engine/math/MathAssertions.h"

namespace engine {
namespace {

using testing::VectorNear;

// The camera sits away from the origin and is turned about two axes, so that a missed translation
// or a swapped axis changes the results.
class CameraTest : public stackfall_test::RuntimeFixture {
protected:
    CameraTest() {
        Screen::SetResolution(1080, 1920);
        GameObject* go = Make("Camera");
        go->transform()->SetPosition({1.0f, 10.0f, -5.0f});
        go->transform()->SetRotation(Quaternion::Euler(40.0f, 30.0f, 0.0f));
        camera = go->AddComponent<Camera>();
    }
    Camera* camera;
};

TEST_F(CameraTest, ViewportAndScreenPointsRoundTripThroughTheWorld) {
    const Vector3 viewports[] = {
        {0.5f, 0.5f, 10.0f}, {0.0f, 0.0f, 1.0f}, {1.0f, 1.0f, 50.0f}, {0.2f, 0.9f, 3.0f}};
    for (const Vector3& v : viewports) {
        const Vector3 world = camera->ViewportToWorldPoint(v);
        EXPECT_TRUE(VectorNear(camera->WorldToViewportPoint(world), v, 1e-4f));
        const Vector3 screen = camera->WorldToScreenPoint(world);
        // Viewport x and y run from 0 to 1 and scale to 1080 by 1920 pixels, while z stays the
        // depth in world units. The centre at depth 10 becomes (540, 960, 10).
        EXPECT_TRUE(VectorNear(screen, {v.x * 1080.0f, v.y * 1920.0f, v.z}, 0.05f));
        EXPECT_TRUE(VectorNear(camera->ScreenToWorldPoint(screen), world, 1e-3f));
    }
    // The same round trip must hold without perspective, where depth no longer affects x and y.
    camera->orthographic = true;
    const Vector3 world = camera->ViewportToWorldPoint({0.1f, 0.7f, 4.0f});
    EXPECT_TRUE(VectorNear(camera->WorldToViewportPoint(world), {0.1f, 0.7f, 4.0f}, 1e-4f));
}

TEST_F(CameraTest, ProjectionMatchesTheClipMatrices) {
    const Vector3 world(3.0f, 2.0f, 12.0f);
    const Vector3 viewport = camera->WorldToViewportPoint(world);
    const Vector3 ndc = (camera->projectionMatrix() * camera->worldToCameraMatrix()).MultiplyPoint(world);
    // Clip space runs from -1 to 1 and the viewport from 0 to 1, so -1 maps to 0, 0 to 0.5 and 1
    // to 1.
    EXPECT_NEAR(ndc.x * 0.5f + 0.5f, viewport.x, 1e-5f);
    EXPECT_NEAR(ndc.y * 0.5f + 0.5f, viewport.y, 1e-5f);
    // Straight ahead is the centre; the field of view's top edge is y = 1.
    const Vector3 ahead = camera->transform()->position() + camera->transform()->forward() * 7.0f;
    EXPECT_TRUE(VectorNear(camera->WorldToViewportPoint(ahead), {0.5f, 0.5f, 7.0f}, 1e-5f));
    // One unit ahead and tan 30°, about 0.577, up: the edge of a 60 degree vertical field of view,
    // half of which lies above the centre.
    const Vector3 topEdge =
        camera->transform()->TransformPoint({0.0f, Mathf::Tan(30.0f * Mathf::Deg2Rad), 1.0f});
    EXPECT_NEAR(camera->WorldToViewportPoint(topEdge).y, 1.0f, 1e-5f);
}

TEST_F(CameraTest, ScreenPointToRayFollowsTheSettablePixelSize) {
    camera->SetPixelSize(200, 100);
    EXPECT_FLOAT_EQ(camera->aspect(), 2.0f);
    // Pixel (100, 50) is the middle of 200 by 100, so this ray runs straight ahead. It starts on
    // the near plane, and only on this central line is the distance to the camera equal to
    // nearClipPlane.
    const Ray ray = camera->ScreenPointToRay({100.0f, 50.0f, 0.0f});
    EXPECT_TRUE(VectorNear(ray.direction(), camera->transform()->forward(), 1e-5f));
    EXPECT_NEAR(Vector3::Distance(ray.origin(), camera->transform()->position()), camera->nearClipPlane,
                1e-5f);
    // A point 20 deep behind an off-centre pixel must lie on the ray through that same pixel, so
    // both conversions are held to one projection.
    const Vector3 target = camera->ScreenToWorldPoint({30.0f, 80.0f, 20.0f});
    const Ray corner = camera->ScreenPointToRay({30.0f, 80.0f, 0.0f});
    const Vector3 along = (target - corner.origin()).normalized();
    EXPECT_TRUE(VectorNear(along, corner.direction(), 1e-4f));
}

TEST_F(CameraTest, MainIsTheFirstEnabledTaggedCameraElseTheFirstEnabled) {
    EXPECT_EQ(Camera::main(), camera);
    GameObject* taggedObject = Make("Tagged");
    taggedObject->SetTag(Camera::MAIN_CAMERA_TAG);
    Camera* tagged = taggedObject->AddComponent<Camera>();
    // The tag wins although the other camera was there first.
    EXPECT_EQ(Camera::main(), tagged);
    taggedObject->SetActive(false);
    EXPECT_EQ(Camera::main(), camera);
    // The tagged camera's object is still inactive, so no candidate is left and main is null.
    camera->SetEnabled(false);
    EXPECT_EQ(Camera::main(), nullptr);
}

}  // namespace
}  // namespace engine
