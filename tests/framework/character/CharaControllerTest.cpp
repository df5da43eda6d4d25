/*
 * Moves a capsule character through small physics scenes and compares where its feet end up with
 * positions worked out by hand. An owner component passes the motor delta to the controller and
 * runs it once in each physics step, so a test sets the motor, advances some steps and reads the
 * result. Ground contact, ledges, slopes, knock-back, upright blending, kinematic motion and
 * teleporting each have a test. On flat ground the controller holds the feet 0.1 above the
 * surface, and many expected heights rest on that.
 */
#include "framework/character/CharaController.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/math/MathAssertions.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsScene.h"
#include "support/AllocationCounter.h"

namespace {

using engine::Quaternion;
using engine::Vector3;
using engine::testing::SameRotation;
using engine::testing::VectorNear;
using OrvexGameUtils::CharaController;

// The controller's owner: sets the motor delta and runs the controller once per physics step.
class Walker : public engine::Cloneable<Walker, engine::Behaviour> {
public:
    void FixedUpdate() override {
        if (!controller) return;
        // The delta has to be set before the controller runs, since the step below uses it.
        controller->motorDelta = motor;
        // Created after the null check and right before the call, so that only the controller's
        // own work is counted.
        stackfall_test::AllocationCounter counter;
        controller->InternalFixedUpdate();
        allocations += counter.count();
    }
    CharaController* controller = nullptr;
    // A distance per physics step, not a speed: 0.1 over five steps moves the character 0.5.
    Vector3 motor;
    int64_t allocations = 0;
};

class CharaControllerTest : public stackfall_test::PhysicsFixture {
public:
    // A racer-like character: capsule of radius 0.3 and height 1.8 standing on its feet, a rigid body without
    // gravity and with rotation locked, the controller and its owner.
    CharaController* Character(const Vector3& feet, bool withBody = true) {
        engine::GameObject* go = Make("Chara");
        go->transform()->SetPosition(feet);
        // Capsule and body are added ahead of the controller, which takes its shape and body from
        // the object.
        if (withBody) {
            auto* capsule = go->AddComponent<engine::CapsuleCollider>();
            capsule->SetRadius(0.3f);
            capsule->SetHeight(1.8f);
            // Half of the height of 1.8, which puts the object's origin at the feet.
            capsule->SetCenter(Vector3(0, 0.9f, 0));
            auto* body = go->AddComponent<engine::Rigidbody>();
            body->SetUseGravity(false);
            body->SetFreezeRotation(true);
        }
        chara = go->AddComponent<CharaController>();
        walker = go->AddComponent<Walker>();
        walker->controller = chara;
        return chara;
    }
    Vector3 feet() const { return chara->transform()->position(); }

    CharaController* chara = nullptr;
    Walker* walker = nullptr;
};

TEST_F(CharaControllerTest, InitialisationTakesTheShapeAndBodyFromTheObject) {
    Character(Vector3(0, 5, 0));
    EXPECT_EQ(chara->radius(), 0.3f);
    EXPECT_EQ(chara->height(), 1.8f);
    ASSERT_NE(chara->rb(), nullptr);
    EXPECT_EQ(chara->rb()->mass(), 1.5f);
    EXPECT_EQ(chara->prevWorldPos(), Vector3(0, 5, 0));
    chara->SetShape(0.4f, 1.0f);
    auto* capsule = chara->GetComponent<engine::CapsuleCollider>();
    // The centre follows the new height, 1.0 / 2, so the feet stay at the origin.
    EXPECT_EQ(capsule->center(), Vector3(0, 0.5f, 0));
    EXPECT_EQ(capsule->radius(), 0.4f);
    EXPECT_EQ(capsule->height(), 1.0f);
    chara->SetMass(-3.0f);
    // A negative mass is raised to a small positive minimum.
    EXPECT_EQ(chara->mass, 0.0001f);
}

TEST_F(CharaControllerTest, LedgeWithinStickDistanceKeepsItGroundedAndPullsItDownInTheSameStep) {
    // The tops lie at 0 and at -0.5 - 0.09 + 0.5 = -0.09, and the boxes meet at x = 0. Starting
    // from x = -1 at 0.1 per step, the character comes to the edge after about ten steps.
    engine::BoxCollider* high = Box("High", Vector3(-5, -0.5f, 0), Vector3(10, 1, 4));
    engine::BoxCollider* low = Box("Low", Vector3(5, -0.59f, 0), Vector3(10, 1, 4));
    Character(Vector3(-1, 0.1f, 0));
    std::vector<std::pair<std::string, std::string>> changes;
    auto nameOf = [](engine::Transform* t) { return t ? t->gameObject()->name() : std::string("none"); };
    chara->onGroundChange.Subscribe([&](engine::Transform* now, engine::Transform* before) {
        changes.emplace_back(nameOf(now), nameOf(before));
    });
    Steps(2);  // starting exactly at the hover height, the first check just misses the ground
    ASSERT_TRUE(chara->isGrounded());
    walker->motor = Vector3(0.1f, 0, 0);
    bool reachedLow = false;
    for (int i = 0; i < 25; ++i) {
        Steps(1);
        ASSERT_TRUE(chara->isGrounded()) << "step " << i;
        if (!reachedLow && chara->groundTr() == low->transform()) {
            reachedLow = true;
            // Lower surface plus hover height: -0.09 + 0.1 = 0.01, reached in the very step that
            // changes the ground.
            EXPECT_NEAR(feet().y, -0.09f + 0.1f, 1e-3f)
                << "pulled down in the step it found the lower ground";
        }
    }
    EXPECT_TRUE(reachedLow);
    EXPECT_NEAR(feet().y, 0.01f, 1e-3f);
    // Just two changes, with no "none" between them, show that contact was not lost at the edge.
    EXPECT_EQ(changes, (std::vector<std::pair<std::string, std::string>>{{"High", "none"}, {"Low", "High"}}));
    (void)high;
}

TEST_F(CharaControllerTest, LedgeAboveMaxStepHeightBlocksIt) {
    engine::BoxCollider* floor = Floor();
    // The near face is at x = 3 - 1 = 2 and the top is 0.5 above the floor.
    Box("Step", Vector3(3, 0.25f, 0), Vector3(2, 0.5f, 4));
    Character(Vector3(0, 0.1f, 0));
    walker->motor = Vector3(0.05f, 0, 0);
    // Unhindered, 80 steps of 0.05 would carry it to x = 4, well past the face.
    Steps(80);
    // The capsule's side touches the face, so its centre stops one radius short, at 1.7.
    EXPECT_NEAR(feet().x, 2.0f - 0.3f, 0.03f);
    EXPECT_NEAR(feet().y, 0.1f, 1e-3f);
    EXPECT_EQ(chara->groundTr(), floor->transform());
}

struct FirstStepCase {
    const char* name;
    float tilt;  // degrees the ground rises towards +x
};

// GoogleTest finds this by argument-dependent lookup and prints the name instead of the raw bytes
// of the parameter.
void PrintTo(const FirstStepCase& c, std::ostream* out) {
    *out << c.name;
}

class CharaFirstStepTest : public CharaControllerTest, public ::testing::WithParamInterface<FirstStepCase> {};

TEST_P(CharaFirstStepTest, FirstStepOnNewGroundTakesTheMotorDeltaAsItIsThenFollowsTheGround) {
    const float rad = GetParam().tilt * engine::Mathf::Deg2Rad;
    const float cosT = engine::Mathf::Cos(rad);
    engine::BoxCollider* ground = Box("Ground", Vector3(0, -0.5f, 0), Vector3(20, 1, 4));
    ground->transform()->SetRotation(Quaternion::Euler(0, 0, GetParam().tilt));
    // Passes the new rotation on to the physics scene before anything is cast against it.
    engine::Physics::SyncTransforms();
    // Height of the tilted top face at x. The box turns about its centre at y = -0.5 and its top
    // plane stays 0.5 from there. With no tilt this is 0; at 20 degrees and x = 0 it is 0.5 /
    // 0.940 - 0.5, about 0.032.
    auto surface = [&](float x) { return (0.5f + x * engine::Mathf::Sin(rad)) / cosT - 0.5f; };
    // Where the ground check holds the feet: the cast sphere rests on the surface lift + offset below its
    // start.
    auto hover = [&](float x) { return surface(x) + 0.25f / cosT - 0.15f; };
    // Starts 0.02 below the hover height so that the first ground check already hits.
    Character(Vector3(0, hover(0) - 0.02f, 0));
    walker->motor = Vector3(0.05f, 0, 0);

    const Vector3 start = feet();
    Steps(1);
    EXPECT_TRUE(chara->isGrounded());
    EXPECT_EQ(chara->expectedWorldDelta(), walker->motor);
    // The first step moves by the motor delta alone, with no height correction, even on the slope.
    EXPECT_TRUE(VectorNear(feet(), start + walker->motor, 1e-5f));
    Steps(1);
    EXPECT_NEAR(feet().y, hover(feet().x), 1e-3f) << "ground correction from the second step";
    for (int i = 0; i < 10; ++i) {
        const Vector3 before = feet();
        Steps(1);
        const Vector3 delta = feet() - before;
        EXPECT_NEAR(Vector3(delta.x, 0, delta.z).magnitude(), 0.05f, 1e-4f) << "horizontal distance kept";
        // At 20 degrees the climb is 0.05 * 0.364, about 0.018 per step; on flat ground it is 0.
        EXPECT_NEAR(delta.y, 0.05f * engine::Mathf::Tan(rad), 1e-3f) << "height from the slope";
    }
}

INSTANTIATE_TEST_SUITE_P(Grounds, CharaFirstStepTest,
                         ::testing::Values(FirstStepCase{"Flat", 0.0f}, FirstStepCase{"Slope", 20.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

struct KnockBackCase {
    const char* name;
    float feetY;  // 0.1 stands on the floor; high up nothing is in reach
    int steps;
    Vector3 gravityVel;
};

TEST_F(CharaControllerTest, KnockBackDecaysAtDefaultDragOnTheGroundAndKeepsFallingInTheAir) {
    const float fall = -9.81f * 1.5f * 0.02f;  // per step, with the controller's mass of 1.5
    // On the ground the knock of 3 loses 0.3 per step: 1.5 remains after five steps, nothing after
    // ten, and it stays at zero after thirteen instead of turning negative. In the air the
    // horizontal part is kept, while the fall adds up over 2 + 5 = 7 steps of -0.2943, about
    // -2.06.
    const std::vector<KnockBackCase> cases = {
        {"ground, half way", 0.1f, 5, Vector3(1.5f, 0, 0)},
        {"ground, spent", 0.1f, 10, Vector3::zero()},
        {"ground, no overshoot", 0.1f, 13, Vector3::zero()},
        {"air", 10.0f, 5, Vector3(3.0f, fall * (2 + 5), 0)},  // falling since two steps before the knock
    };
    for (const KnockBackCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The old runtime is released first; assigning the new one directly would construct it
        // while the old one still existed.
        runtime.reset();
        runtime = std::make_unique<engine::Runtime>();
        Floor();
        Character(Vector3(0, c.feetY, 0));
        Steps(2);
        chara->AddVelocity(Vector3(3, 0, 0));
        const float x = feet().x;
        Steps(c.steps);
        EXPECT_TRUE(VectorNear(chara->gravityVel, c.gravityVel, 1e-3f));
        EXPECT_EQ(chara->isGrounded(), c.feetY < 1.0f);
        EXPECT_GT(feet().x, x);
    }
}

TEST_F(CharaControllerTest, UprightModeBlendsInOverTheTransitionTime) {
    Character(Vector3(0, 10, 0));
    chara->SetFlyMode(true);
    const Quaternion tilted = Quaternion::Euler(30, 90, 0);
    chara->transform()->SetRotation(tilted);
    chara->SetWorldAngle(45);
    EXPECT_EQ(chara->worldAngle(), 45.0f);
    EXPECT_TRUE(SameRotation(chara->transform()->rotation(), tilted, 1e-3f))
        << "free mode leaves the body alone";

    const Quaternion upright = Quaternion::Euler(0, 45, 0);
    chara->SetConstUp(true);
    // This call does not cut the upright blend short: the body is still tilted right after it.
    chara->SkipRotTransition();
    EXPECT_TRUE(SameRotation(chara->transform()->rotation(), tilted, 1e-3f))
        << "the blend starts where it was";
    // Each step adds 0.02 / 0.3 to the blend, so after 14 steps it stands at about 0.93 and the
    // fifteenth completes it.
    for (int step = 1; step <= 14; ++step) {
        Steps(1);
        const Quaternion expected =
            Quaternion::Slerp(tilted, upright, static_cast<float>(step) * 0.02f / 0.3f);
        EXPECT_TRUE(SameRotation(chara->transform()->rotation(), expected, 0.05f)) << "step " << step;
    }
    Steps(1);
    EXPECT_TRUE(SameRotation(chara->transform()->rotation(), upright, 0.05f)) << "done after 0.3 s";
    chara->SetWorldAngle(-90);
    // Once the blend is over, a new world angle turns the body at once.
    EXPECT_TRUE(SameRotation(chara->transform()->rotation(), Quaternion::Euler(0, -90, 0), 1e-3f));
    // Angles read from a transform come back as positive values, so -90 reads as 270.
    EXPECT_NEAR(chara->GetWorldAngleFromTransform(chara->transform()), 270.0f, 1e-3f);
}

TEST_F(CharaControllerTest, KinematicModeMovesByKinematicMovesAndHandsOverItsVelocity) {
    Character(Vector3(0, 10, 0));
    chara->SetKinematicMode(true, false);
    EXPECT_TRUE(chara->rb()->isKinematic());
    walker->motor = Vector3(0.1f, 0, 0);
    Steps(5);
    EXPECT_TRUE(VectorNear(feet(), Vector3(0.5f, 10, 0), 1e-4f));
    // 0.1 per step of 0.02 s is a velocity of 5.
    EXPECT_TRUE(VectorNear(chara->effectiveVel(), Vector3(5, 0, 0), 1e-2f));
    chara->SetKinematicMode(false, true);
    EXPECT_FALSE(chara->rb()->isKinematic());
    // Leaving kinematic mode with the second argument set carries the measured velocity over, so
    // the motion goes on instead of stopping dead.
    EXPECT_EQ(chara->gravityVel, chara->effectiveVel());
}

TEST_F(CharaControllerTest, TeleportAndGroundSnapMoveWithOrWithoutABody) {
    for (bool withBody : {true, false}) {
        SCOPED_TRACE(withBody ? "with a body" : "without a body");
        runtime.reset();
        runtime = std::make_unique<engine::Runtime>();
        Floor();
        // Just under the hover height of 0.1, so the ground is found from the start.
        Character(Vector3(0, 0.099f, 0), withBody);
        walker->motor = Vector3(0.1f, 0, 0);
        Steps(3);
        EXPECT_NEAR(feet().x, withBody ? 0.3f : 0.0f, 1e-4f) << "only a body is moved by the step";
        // The tolerance leaves room for the small height correction of about 0.001.
        EXPECT_TRUE(VectorNear(chara->expectedWorldDelta(), Vector3(0.1f, 0, 0), 1.5e-3f));

        walker->motor = Vector3::zero();
        chara->TeleportTo(Vector3(2, 0.6f, 0));
        EXPECT_EQ(feet(), Vector3(2, 0.6f, 0));
        EXPECT_EQ(chara->worldPos(), Vector3(2, 0.6f, 0));
        // The previous position is moved along with the current one, so the jump does not look
        // like movement.
        EXPECT_EQ(chara->prevWorldPos(), Vector3(2, 0.6f, 0));
        // The feet must drop from 0.6 to 0.1, a distance of 0.5: beyond a reach of 0.3 but within
        // the 1.0 tried next.
        EXPECT_FALSE(chara->StickToTheGroundNow(0.3f, 0)) << "out of reach";
        EXPECT_TRUE(chara->StickToTheGroundNow(1.0f, 0));
        EXPECT_NEAR(feet().y, 0.1f, 1e-3f);
        EXPECT_NEAR(chara->worldPos().y, 0.1f, 1e-3f);
    }
}

TEST_F(CharaControllerTest, StepsAllocateNothingWhileWalking) {
    Floor();
    Character(Vector3(0, 0.1f, 0));
    walker->motor = Vector3(0.05f, 0, 0.02f);
    Steps(10);
    // The first ten steps may allocate while things settle; only the sixty after this reset have
    // to be free of allocations.
    walker->allocations = 0;
    Steps(60);
    EXPECT_EQ(walker->allocations, 0);
    EXPECT_TRUE(chara->isGrounded());
}

}  // namespace
