#include <gtest/gtest.h>

#include "PhysicsScene.h"
#include "engine/physics/Physics.h"

namespace {

using engine::Physics;
using engine::Vector3;

class RestingBodyTest : public stackfall_test::PhysicsFixture {
protected:
    // A kinematic box on a rigid body at x = 0.
    engine::Rigidbody* KinematicBox() {
        engine::BoxCollider* box = Box("Box", Vector3(0, 0, 0), Vector3(1, 1, 1));
        auto* body = box->gameObject()->AddComponent<engine::Rigidbody>();
        body->SetIsKinematic(true);
        return body;
    }
    static bool HitsAt(float x) {
        engine::RaycastHit hit;
        return Physics::SphereCast(Vector3(x, 3, 0), 0.1f, Vector3::down(), hit, 10.0f);
    }
};

// The step leaves a resting body where it was read; waking it, or moving it through the body, is seen at once.
TEST_F(RestingBodyTest, ARestingBodyIsReadOnceAndAgainWhenWoken) {
    engine::Rigidbody* body = KinematicBox();
    body->SetResting(true);
    Steps(1);
    ASSERT_TRUE(HitsAt(0.0f));
    body->transform()->SetPosition(Vector3(5, 0, 0));
    Steps(2);
    EXPECT_TRUE(HitsAt(0.0f));
    EXPECT_FALSE(HitsAt(5.0f));
    body->SetResting(false);
    Steps(1);
    EXPECT_TRUE(HitsAt(5.0f));
    EXPECT_FALSE(HitsAt(0.0f));

    body->SetResting(true);
    Steps(1);
    body->SetPosition(Vector3(-5, 0, 0));
    Steps(1);
    EXPECT_TRUE(HitsAt(-5.0f));
    EXPECT_FALSE(HitsAt(5.0f));
}

// A dynamic body never rests: it is the simulation that moves it.
TEST_F(RestingBodyTest, ADynamicBodyIgnoresTheFlag) {
    engine::Rigidbody* body = KinematicBox();
    body->SetResting(true);
    Steps(1);
    body->SetIsKinematic(false);
    body->SetUseGravity(false);
    body->transform()->SetPosition(Vector3(5, 0, 0));
    Steps(1);
    EXPECT_TRUE(HitsAt(5.0f));
}

}  // namespace
