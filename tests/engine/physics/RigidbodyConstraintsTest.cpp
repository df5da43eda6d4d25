/*
 * Pushes a free-floating ball in several ways and checks that its frozen axes stay exactly still
 * while the free ones go on moving. The parameterised test runs one body through each kind of
 * push, and the plain tests cover rotation, a body set up while disabled, and an axis frozen in
 * mid-motion. With gravity and drag off, the expected travel is simply velocity times steps times
 * 0.02 s.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <ostream>
#include <string>

#include "engine/math/MathAssertions.h"
#include "engine/physics/PhysicsScene.h"

namespace {

using engine::ForceMode;
using engine::Rigidbody;
using engine::RigidbodyConstraints;
using engine::Vector3;

// A free-floating ball (no gravity, no drag) that one way of pushing sets moving.
class RigidbodyConstraintsTest : public stackfall_test::PhysicsFixture {
protected:
    Rigidbody* Ball(RigidbodyConstraints constraints, const Vector3& position = Vector3::zero()) {
        engine::GameObject* go = Make("Ball");
        go->transform()->SetPosition(position);
        go->AddComponent<engine::SphereCollider>()->SetRadius(0.5f);
        auto* body = go->AddComponent<Rigidbody>();
        body->SetUseGravity(false);
        body->SetDrag(0.0f);
        body->SetAngularDrag(0.0f);
        body->SetConstraints(constraints);
        return body;
    }
};

struct Push {
    std::string name;
    std::function<void(Rigidbody&)> apply;
};
// GoogleTest finds this overload by argument lookup and prints the name when a case fails, instead
// of the bytes of the struct.
void PrintTo(const Push& push, std::ostream* os) {
    *os << push.name;
}

class FrozenPositionTest : public RigidbodyConstraintsTest, public ::testing::WithParamInterface<Push> {};

// The velocity is checked before the first step too, so a frozen component must not show even
// right after the push. With SetVelocity, z grows by 1 * 10 * 0.02 = 0.2, well over the 0.05 asked
// for.
TEST_P(FrozenPositionTest, ABodyFrozenAlongXMovesOnlyAlongTheFreeAxes) {
    Rigidbody* body = Ball(RigidbodyConstraints::FreezePositionX);
    GetParam().apply(*body);
    EXPECT_EQ(body->velocity().x, 0.0f);
    Steps(10);
    EXPECT_EQ(body->transform()->position().x, 0.0f);
    EXPECT_GT(body->transform()->position().z, 0.05f) << "the free axis still moves";
    EXPECT_EQ(body->velocity().x, 0.0f);
}

// Each way of setting a body moving, with (2, 0, 1) as velocity, acceleration, force or impulse.
INSTANTIATE_TEST_SUITE_P(
    EveryWayOfPushing, FrozenPositionTest,
    ::testing::Values(Push{"SetVelocity", [](Rigidbody& b) { b.SetVelocity(Vector3(2, 0, 1)); }},
                      Push{"Force", [](Rigidbody& b) { b.AddForce(Vector3(200, 0, 100), ForceMode::Force); }},
                      Push{"Acceleration",
                           [](Rigidbody& b) { b.AddForce(Vector3(200, 0, 100), ForceMode::Acceleration); }},
                      Push{"Impulse", [](Rigidbody& b) { b.AddForce(Vector3(2, 0, 1), ForceMode::Impulse); }},
                      Push{"VelocityChange",
                           [](Rigidbody& b) { b.AddForce(Vector3(2, 0, 1), ForceMode::VelocityChange); }}),
    [](const ::testing::TestParamInfo<Push>& info) { return info.param.name; });

TEST_F(RigidbodyConstraintsTest, ABodyFrozenAboutYTurnsOnlyAboutTheFreeAxes) {
    Rigidbody* body = Ball(RigidbodyConstraints::FreezeRotationY);
    body->SetAngularVelocity(Vector3(0, 3, 0));
    // Read back before a step has run: the frozen component is already gone when it is set.
    EXPECT_EQ(body->angularVelocity(), Vector3::zero());
    Steps(10);
    EXPECT_EQ(body->transform()->rotation(), engine::Quaternion::identity());

    // About Z it turns; its forward axis, which lies along nothing but Z, stays put.
    body->SetAngularVelocity(Vector3(0, 3, 2));
    // Ten steps last 0.2 s, so 2 rad/s about Z gives the 0.4 rad whose cosine is checked below.
    Steps(10);
    EXPECT_EQ(body->angularVelocity().y, 0.0f);
    EXPECT_TRUE(engine::testing::VectorNear(body->transform()->forward(), Vector3(0, 0, 1), 1e-5f));
    EXPECT_NEAR(body->transform()->up().y, std::cos(0.4f), 1e-3f) << "turned 0.4 rad about Z";
}

TEST_F(RigidbodyConstraintsTest, ConstraintsHoldForVelocitiesSetBeforeEnablingAndStopAxesFrozenInMotion) {
    Rigidbody* early = Ball(RigidbodyConstraints::FreezePositionY);
    // Both pushes along the frozen Y reach the body while it is disabled; enabling it must not let
    // them through.
    early->SetEnabled(false);
    early->SetVelocity(Vector3(0, 4, 1));
    early->AddForce(Vector3(0, 3, 0), ForceMode::VelocityChange);
    early->SetEnabled(true);
    // Five units along Z keep the two balls, each of radius 0.5, from touching.
    Rigidbody* moving = Ball(RigidbodyConstraints::None, Vector3(0, 0, 5));
    moving->SetVelocity(Vector3(3, 0, 1));
    Steps(1);
    moving->SetConstraints(RigidbodyConstraints::FreezePositionX);
    // One step at 3 units a second has brought x to about 0.06. The ball must stop right there,
    // not slide on or return to 0, while z passes 5.1 after eleven steps in total.
    const float x = moving->transform()->position().x;
    Steps(10);
    EXPECT_EQ(early->transform()->position().y, 0.0f);
    EXPECT_GT(early->transform()->position().z, 0.1f);
    EXPECT_EQ(moving->transform()->position().x, x);
    EXPECT_GT(moving->transform()->position().z, 5.1f);
}

}  // namespace
