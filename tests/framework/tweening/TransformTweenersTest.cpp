/*
 * Checks the tweeners that write an object's transform: scale, position, Euler angles, rotation
 * and whole poses. The first four start a tween or jump with ResetTo, advance time with Step and
 * compare the transform. The pose test instead captures values and applies them back, without
 * running a tween. Comparisons of rotations go through SameRotation because different angles can
 * describe the same orientation.
 */
#include <gtest/gtest.h>

#include "../../engine/math/MathAssertions.h"
#include "LinearTweenerFixture.h"
#include "framework/tweening/EulerTweener.h"
#include "framework/tweening/PoseTweener.h"
#include "framework/tweening/PositionTweener.h"
#include "framework/tweening/RotationTweener.h"
#include "framework/tweening/ScaleTweener.h"
#include "support/RuntimeFixture.h"

namespace OrvexGameUtils {
namespace {

using engine::Quaternion;
using engine::Vector3;
using engine::testing::SameRotation;
using engine::testing::VectorNear;

class TransformTweenersTest : public stackfall_test::LinearTweenerFixture {};

TEST_F(TransformTweenersTest, ScaleNeverReachesZero) {
    engine::GameObject* go = Make("go");
    auto* scale = AddTweener<ScaleTweener>(go);
    scale->TweenTo(0.0f, 0.1f);
    Step(10, 0.02f);
    // A target of 0 is held at 1e-5 on each axis, which keeps the object's matrix invertible.
    EXPECT_EQ(go->transform()->localScale(), Vector3(1e-5f, 1e-5f, 1e-5f));

    scale->TweenFromTo(0.0f, 1.0f, 1.0f);
    EXPECT_EQ(go->transform()->localScale(), Vector3(1e-5f, 1e-5f, 1e-5f));
    Step(25, 0.02f);
    // Half of 0 to 1. Whether the blend starts at 0 or at the held 1e-5 makes a difference of
    // 5e-6, within the tolerance.
    EXPECT_TRUE(VectorNear(go->transform()->localScale(), {0.5f, 0.5f, 0.5f}, 1e-5f));

    // A mirrored axis keeps its sign on the way through zero.
    scale->ResetTo({-2e-6f, 3.0f, 0.0f});
    // The limit works per axis on the size and keeps the sign: -2e-6 becomes -1e-5, 3 is
    // untouched, and 0 counts as positive.
    EXPECT_EQ(go->transform()->localScale(), Vector3(-1e-5f, 3.0f, 1e-5f));
}

TEST_F(TransformTweenersTest, PositionInWorldOrLocalSpace) {
    engine::GameObject* parent = Make("parent");
    parent->transform()->SetPosition({10, 0, 0});
    engine::GameObject* child = Make("child", parent);
    auto* move = AddTweener<PositionTweener>(child);
    move->worldSpace = true;
    move->TweenTo({0, 4, 0}, 0.1f);
    // The start value is read in the chosen space: the child's local position is 0, but in the
    // world it stands at its parent's x = 10.
    EXPECT_EQ(move->startVal, Vector3(10, 0, 0));
    Step(10, 0.02f);
    EXPECT_TRUE(VectorNear(child->transform()->position(), {0, 4, 0}, 1e-5f));

    move->worldSpace = false;
    move->ResetTo({1, 1, 1});
    // Now in local space, so the parent's 10 is added to the x of 1.
    EXPECT_TRUE(VectorNear(child->transform()->position(), {11, 1, 1}, 1e-5f));
}

TEST_F(TransformTweenersTest, EulerAnglesDoNotWrap) {
    engine::GameObject* go = Make("go");
    auto* euler = AddTweener<EulerTweener>(go);
    euler->ResetTo({0, 350, 0});
    euler->TweenTo({0, 10, 0}, 1.0f);
    Step(25, 0.02f);
    // Halfway from 350 to 10 the long way round is 180, not 0.
    EXPECT_TRUE(SameRotation(go->transform()->localRotation(), Quaternion::Euler(0, 180, 0), 1e-2f));
}

TEST_F(TransformTweenersTest, RotationTakesTheShortArcAndClampsOvershoot) {
    engine::GameObject* go = Make("go");
    auto* rotation = AddTweener<RotationTweener>(go);
    rotation->ResetTo(Quaternion::Euler(0, 350, 0));
    rotation->TweenTo(Quaternion::Euler(0, 10, 0), 1.0f);
    Step(25, 0.02f);
    // From 350 to 10 degrees the short way is 20 degrees through 0, so halfway is the identity,
    // where the Euler tweener would be at 180.
    EXPECT_TRUE(SameRotation(go->transform()->localRotation(), Quaternion::identity(), 1e-2f));

    rotation->TweenTo(Quaternion::Euler(0, 90, 0), 1.0f);
    // The rotation starts near 0 here, so an unclamped 1.5 would turn it to about 135 degrees
    // instead of stopping at 90.
    rotation->Apply(1.5f);
    EXPECT_TRUE(SameRotation(go->transform()->localRotation(), Quaternion::Euler(0, 90, 0), 1e-2f));
}

TEST_F(TransformTweenersTest, PoseCapturesAndAppliesLocalValues) {
    engine::GameObject* go = Make("go");
    auto* pose = go->AddComponent<PoseTweener>();
    EXPECT_FALSE(pose->enabled());
    go->transform()->SetLocalPosition({1, 2, 3});
    go->transform()->SetLocalEulerAngles({0, 45, 0});
    go->transform()->SetLocalScale({2, 2, 2});
    // Stores the transform's local values in the pose. The changes that follow do not reach the
    // stored values, so Apply can bring back the old position and scale.
    pose->startPose.Capture();
    go->transform()->SetLocalPosition({0, 0, 0});
    go->transform()->SetLocalScale({1, 1, 1});
    pose->startPose.Apply();
    EXPECT_EQ(go->transform()->localPosition(), Vector3(1, 2, 3));
    EXPECT_EQ(go->transform()->localScale(), Vector3(2, 2, 2));
    EXPECT_TRUE(SameRotation(go->transform()->localRotation(), Quaternion::Euler(0, 45, 0), 1e-3f));

    PoseTweener::Pose detached;
    detached.Apply();  // without a transform: nothing
}

}  // namespace
}  // namespace OrvexGameUtils
