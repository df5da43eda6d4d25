/*
 * Checks how bodies and colliders behave as the simulation is stepped: falling and resting, being
 * stopped by a wall, ignoring pairs or layers, switching to kinematic and back, and reshaping
 * while running. Tests set up objects, advance the world with Steps and compare transforms with
 * values worked out by hand. A step is 0.02 s, so speeds turn directly into distances. The last
 * test plays one seeded scene in two separate runtimes and expects the same result.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Random.h"
#include "engine/math/MathAssertions.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsScene.h"

namespace {

using engine::Physics;
using engine::Vector3;
using engine::testing::VectorNear;

class CollisionTest : public stackfall_test::PhysicsFixture {
public:
    // Returns the collider and not the body; callers reach the body through attachedRigidbody,
    // which is set as soon as both components are there.
    engine::SphereCollider* Ball(const Vector3& position, float radius = 0.5f) {
        engine::GameObject* go = Make("Ball");
        go->transform()->SetPosition(position);
        auto* sphere = go->AddComponent<engine::SphereCollider>();
        sphere->SetRadius(radius);
        go->AddComponent<engine::Rigidbody>();
        return sphere;
    }
};

TEST_F(CollisionTest, DynamicBodyFallsUnderGravityAndComesToRestOnTheGround) {
    Floor();
    engine::Rigidbody* ball = Ball(Vector3(0, 3, 0))->attachedRigidbody();
    ASSERT_NE(ball, nullptr);
    Steps(10);
    // Free fall for 0.2 s, as integrated by the library (velocity first, then position).
    EXPECT_NEAR(ball->velocity().y, -9.81f * 0.2f, 1e-3f);
    // Velocity is updated before position, so ten steps fall 9.81 * 0.02 * 0.02 * 55, about 0.216,
    // a little more than the 0.196 of the exact formula. The bound of 0.19 lets both pass.
    EXPECT_LT(ball->transform()->position().y, 3.0f - 0.19f);
    Steps(150);
    EXPECT_TRUE(VectorNear(ball->transform()->position(), Vector3(0, 0.5f, 0), 0.02f));
    EXPECT_EQ(ball->transform()->position(), ball->position());
    EXPECT_TRUE(ball->IsSleeping()) << "at rest for a while";
    // Setting a velocity wakes a sleeping body, while Sleep below puts it back at once, without
    // waiting for it to come to rest.
    ball->SetVelocity(Vector3(0, 2, 0));
    EXPECT_FALSE(ball->IsSleeping());
    ball->Sleep();
    EXPECT_TRUE(ball->IsSleeping());
}

// A capsule driven at a wall, as a character is; the wall stops it unless the pair is ignored.
class WallTest : public CollisionTest {
protected:
    WallTest() {
        // The wall's faces are at x = 1.9 and 2.1. With the capsule's radius of 0.3 the runner
        // stops at 1.6 on the near side and at 2.4 on the far side.
        wall = Box("Wall", Vector3(2, 1, 0), Vector3(0.2f, 2, 4));
        runner = Runner("Runner", Vector3(0, 0.1f, 0));
        driver = runner->gameObject()->AddComponent<stackfall_test::VelocityDriver>();
        driver->velocity = Vector3(2, 0, 0);
    }
    float x() const { return runner->transform()->position().x; }

    engine::BoxCollider* wall;
    engine::CapsuleCollider* runner;
    stackfall_test::VelocityDriver* driver;
};

TEST_F(WallTest, IgnoredPairPassesAtOnceAndCollidesAgainWhenLifted) {
    // At 2 units per second this is enough for 2.4 units, so stopping at 1.6 is the wall's doing
    // and not a lack of time.
    Steps(60);
    EXPECT_NEAR(x(), 1.9f - 0.3f, 0.02f) << "resting against the wall";

    Physics::IgnoreCollision(wall, runner);
    // Asked with the two colliders swapped, as the ignore belongs to the pair and not to an order.
    EXPECT_TRUE(Physics::GetIgnoreCollision(runner, wall));
    // The ignore outlives disabling and deactivating either side.
    runner->SetEnabled(false);
    runner->SetEnabled(true);
    wall->gameObject()->SetActive(false);
    wall->gameObject()->SetActive(true);
    Steps(1);
    // One step covers 0.04, so the runner should be near 1.64; a delay of even one step would
    // leave it at 1.6.
    EXPECT_GT(x(), 1.6f + 0.03f) << "moving on in the very next step";
    Steps(60);
    EXPECT_GT(x(), 3.0f);

    Physics::IgnoreCollision(wall, runner, false);
    EXPECT_FALSE(Physics::GetIgnoreCollision(wall, runner));
    driver->velocity = Vector3(-2, 0, 0);
    // From about 4.04 the runner could travel 3.6 units back, well past the wall, if the lifted
    // ignore were still in force.
    Steps(90);
    EXPECT_NEAR(x(), 2.1f + 0.3f, 0.02f) << "stopped by the wall from the other side";
}

TEST_F(WallTest, LayerMatrixKeepsIgnoredLayersApart) {
    runner->gameObject()->SetLayer(9);
    wall->gameObject()->SetLayer(10);
    Physics::IgnoreLayerCollision(10, 9);
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(9, 10));
    Steps(90);
    EXPECT_GT(x(), 3.0f);
    Physics::IgnoreLayerCollision(9, 10, false);
    driver->velocity = Vector3(-2, 0, 0);
    // The runner has come to about 3.6 and could get back to 1.2 in this time, so resting at 2.4
    // shows that the layers collide again.
    Steps(60);
    EXPECT_NEAR(x(), 2.4f, 0.02f);
}

TEST_F(CollisionTest, SwitchingKinematicStopsAndRestartsTheSimulation) {
    engine::Rigidbody* body = Ball(Vector3(0, 5, 0))->attachedRigidbody();
    // Made kinematic before the first step, so gravity has had no chance to move it.
    body->SetIsKinematic(true);
    Steps(10);
    EXPECT_EQ(body->transform()->position(), Vector3(0, 5, 0));
    body->SetIsKinematic(false);
    Steps(10);
    EXPECT_LT(body->transform()->position().y, 4.8f);
    body->SetIsKinematic(true);
    const Vector3 held = body->transform()->position();
    Steps(10);
    EXPECT_EQ(body->transform()->position(), held);

    // A kinematic move happens during the step, and the transform follows it after the step.
    body->MovePosition(held + Vector3(1, 0, 0));
    // MovePosition only records a target; until the next step the body still reports its old
    // place.
    EXPECT_EQ(body->position(), held);
    Steps(1);
    EXPECT_TRUE(VectorNear(body->transform()->position(), held + Vector3(1, 0, 0), 1e-5f));
}

TEST_F(CollisionTest, ShapeSettingsAndScaleApplyWhileRunning) {
    engine::CapsuleCollider* capsule = Runner("Runner", Vector3::zero(), 0.3f, 1.8f);
    EXPECT_TRUE(VectorNear(capsule->bounds().size(), Vector3(0.6f, 1.8f, 0.6f), 1e-4f));
    // With a height of 1 and a radius of 0.5 the capsule has no straight part left and becomes a
    // sphere, hence the 1 x 1 x 1 bounds. They are read without a step in between, so the setters
    // must act at once.
    capsule->SetHeight(1.0f);
    capsule->SetCenter(Vector3(0, 0.5f, 0));
    capsule->SetRadius(0.5f);
    EXPECT_TRUE(VectorNear(capsule->bounds().center, Vector3(0, 0.5f, 0), 1e-4f));
    EXPECT_TRUE(VectorNear(capsule->bounds().size(), Vector3(1, 1, 1), 1e-4f));

    // A copy keeps the shape settings and gets physics state of its own.
    engine::GameObject* copy = engine::Object::Instantiate(capsule->gameObject());
    copy->transform()->SetPosition(Vector3(0, 0, 3));
    Steps(1);
    EXPECT_TRUE(VectorNear(copy->GetComponent<engine::CapsuleCollider>()->bounds().center,
                           Vector3(0, 0.5f, 3), 1e-4f));
    EXPECT_NE(copy->GetComponent<engine::CapsuleCollider>()->attachedRigidbody(),
              capsule->attachedRigidbody());

    engine::BoxCollider* box = Box("Box", Vector3(5, 0, 0), Vector3(1, 2, 3));
    box->transform()->SetLocalScale(Vector3(2, 1, 1));
    Steps(1);
    EXPECT_TRUE(VectorNear(box->bounds().size(), Vector3(2, 2, 3), 1e-4f));
    box->SetEnabled(false);
    // A disabled collider reports empty bounds instead of its last ones.
    EXPECT_EQ(box->bounds().size(), Vector3::zero());
}

// Drops a handful of balls onto scattered boxes and returns where everything ended up.
std::vector<Vector3> RunScriptedScene(CollisionTest& test, auto&& ball, auto&& box) {
    // Seeding again on each call makes both runs draw the same positions.
    engine::Random::InitState(7);
    test.Floor();
    std::vector<engine::Rigidbody*> bodies;
    for (int i = 0; i < 6; ++i) {
        box(Vector3(engine::Random::Range(-2.0f, 2.0f), 0.25f, engine::Random::Range(-2.0f, 2.0f)));
        // Starting heights rise from 2 to 7, so the balls land one after another and can strike
        // those already down.
        bodies.push_back(ball(Vector3(engine::Random::Range(-2.0f, 2.0f), 2.0f + static_cast<float>(i),
                                      engine::Random::Range(-2.0f, 2.0f))));
    }
    test.Steps(120);
    std::vector<Vector3> result;
    for (engine::Rigidbody* body : bodies) result.push_back(body->position());
    return result;
}

TEST_F(CollisionTest, SameInputsGiveTheSameWorld) {
    auto ball = [this](const Vector3& p) { return Ball(p, 0.3f)->attachedRigidbody(); };
    auto box = [this](const Vector3& p) { Box("Box", p, Vector3(1, 0.5f, 1)); };
    const std::vector<Vector3> first = RunScriptedScene(*this, ball, box);
    // The first world is gone before the second is made, so no state can carry over between the
    // runs.
    runtime.reset();
    runtime = std::make_unique<engine::Runtime>();
    const std::vector<Vector3> second = RunScriptedScene(*this, ball, box);
    EXPECT_EQ(first, second);
}

}  // namespace
