/*
 * Checks the matrix conventions that other code has to agree on: storage order, multiplication
 * order, handedness and clip-space depth. Transforms are compared with the same result worked out
 * from quaternions and vectors, so an error in the matrix code is not hidden by itself. The TRS
 * and inverse tests share one table of poses, and inverses are judged by multiplying back to the
 * identity.
 */
#include "engine/math/Matrix4x4.h"

#include <gtest/gtest.h>

#include "engine/math/Mathf.h"
#include "tests/engine/math/MathAssertions.h"

namespace engine {
namespace {

using testing::VectorNear;

struct Pose {
    Vector3 position;
    Vector3 euler;
    Vector3 scale;
};

// The poses grow harder: the identity, a rigid pose, uneven scale, and finally a pitch of 90 with
// a negative z scale, which mirrors.
const Pose kPoses[] = {
    {{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f}},
    {{1.0f, -2.0f, 3.0f}, {10.0f, 20.0f, 30.0f}, {1.0f, 1.0f, 1.0f}},
    {{-5.0f, 0.5f, 12.0f}, {-80.0f, 135.0f, 5.0f}, {2.0f, 0.5f, 3.0f}},
    {{100.0f, 40.0f, -7.0f}, {90.0f, 0.0f, 45.0f}, {0.1f, 10.0f, -1.0f}},
};

void ExpectMatrixNear(const Matrix4x4& actual, const Matrix4x4& expected, float tolerance) {
    // EXPECT_NEAR does not stop the loop, so one run lists every wrong element. Index i is row i %
    // 4, column i / 4.
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(actual.m[i], expected.m[i], tolerance) << "element " << i;
}

TEST(Matrix4x4Test, StorageIsColumnMajorAndProductsApplyTheRightOperandFirst) {
    Matrix4x4 a = Matrix4x4::zero();
    a(1, 3) = 5.0f;
    // Row 1, column 3 is stored at 1 + 3 * 4 = 13.
    EXPECT_EQ(a.m[13], 5.0f);
    EXPECT_EQ(a.GetColumn(3), Vector4(0.0f, 5.0f, 0.0f, 0.0f));
    EXPECT_EQ(a.GetRow(1), Vector4(0.0f, 0.0f, 0.0f, 5.0f));
    EXPECT_EQ(a.transpose()(3, 1), 5.0f);
    a.SetRow(2, {1.0f, 2.0f, 3.0f, 4.0f});
    EXPECT_EQ(a(2, 3), 4.0f);

    // The origin moves to (0, 0, 1), then the 90 degree heading swings it to the right axis. In
    // the opposite order it would end at (0, 0, 1).
    const Matrix4x4 moveThenTurn =
        Matrix4x4::Rotate(Quaternion::Euler(0.0f, 90.0f, 0.0f)) * Matrix4x4::Translate({0.0f, 0.0f, 1.0f});
    EXPECT_TRUE(VectorNear(moveThenTurn.MultiplyPoint3x4(Vector3::zero()), Vector3::right(), 1e-6f));
    EXPECT_EQ(Matrix4x4(), Matrix4x4::identity());
}

TEST(Matrix4x4Test, TrsAppliesScaleThenRotationThenTranslation) {
    const Vector3 probes[] = {{0.0f, 0.0f, 0.0f}, {1.0f, 2.0f, 3.0f}, {-0.5f, 4.0f, -2.0f}};
    for (const Pose& pose : kPoses) {
        const Quaternion rotation = Quaternion::Euler(pose.euler);
        const Matrix4x4 trs = Matrix4x4::TRS(pose.position, rotation, pose.scale);
        // Column 0 is where the x axis lands, so its length carries the x scale.
        EXPECT_TRUE(VectorNear(Vector3(trs.GetColumn(0)), rotation * Vector3::right() * pose.scale.x, 1e-5f));
        for (const Vector3& p : probes) {
            const Vector3 expected = pose.position + rotation * Vector3::Scale(pose.scale, p);
            // Both point functions must agree because w stays 1 under a TRS matrix. MultiplyVector
            // below has to ignore the translation.
            EXPECT_TRUE(VectorNear(trs.MultiplyPoint3x4(p), expected, 1e-4f));
            EXPECT_TRUE(VectorNear(trs.MultiplyPoint(p), expected, 1e-4f));
            EXPECT_TRUE(VectorNear(trs.MultiplyVector(p), rotation * Vector3::Scale(pose.scale, p), 1e-4f));
        }
        // A rotation has determinant 1, leaving the product of the scales. For the mirrored pose
        // this is 0.1 * 10 * -1 = -1.
        EXPECT_NEAR(trs.determinant(), pose.scale.x * pose.scale.y * pose.scale.z, 1e-4f);
    }
}

TEST(Matrix4x4Test, InverseOfTrsGivesTheIdentity) {
    for (const Pose& pose : kPoses) {
        const Matrix4x4 trs = Matrix4x4::TRS(pose.position, Quaternion::Euler(pose.euler), pose.scale);
        // Both orders are checked, as matrix products do not commute.
        ExpectMatrixNear(trs * trs.inverse(), Matrix4x4::identity(), 1e-4f);
        ExpectMatrixNear(trs.inverse() * trs, Matrix4x4::identity(), 1e-4f);
    }
    // General matrices too: a projection, and a dense one whose every cofactor matters.
    const Matrix4x4 projection = Matrix4x4::Perspective(60.0f, 1.5f, 0.3f, 100.0f);
    ExpectMatrixNear(projection * projection.inverse(), Matrix4x4::identity(), 1e-4f);
    const Matrix4x4 dense({2.0f, 1.0f, -1.0f, 0.5f}, {0.0f, 3.0f, 1.0f, -2.0f}, {1.0f, -1.0f, 4.0f, 1.0f},
                          {-3.0f, 2.0f, 0.0f, 1.5f});
    ExpectMatrixNear(dense * dense.inverse(), Matrix4x4::identity(), 1e-5f);
    ExpectMatrixNear(dense.inverse() * dense, Matrix4x4::identity(), 1e-5f);
    EXPECT_NEAR(dense.determinant() * dense.inverse().determinant(), 1.0f, 1e-5f);
    // A flattened axis cannot be undone. The inverse is then the zero matrix, with no division by
    // the zero determinant.
    EXPECT_EQ(Matrix4x4::Scale({1.0f, 0.0f, 1.0f}).inverse(), Matrix4x4::zero());
    EXPECT_EQ(Matrix4x4::Scale({1.0f, 0.0f, 1.0f}).determinant(), 0.0f);
}

TEST(Matrix4x4Test, PerspectiveMapsTheLeftHandedFrustumToClipSpace) {
    const float fov = 60.0f;
    const float aspect = 2.0f;
    const Matrix4x4 p = Matrix4x4::Perspective(fov, aspect, 0.5f, 50.0f);
    // MultiplyPoint divides by w, so depth runs from -1 at the near plane to 1 at the far plane.
    EXPECT_NEAR(p.MultiplyPoint({0.0f, 0.0f, 0.5f}).z, -1.0f, 1e-5f);
    EXPECT_NEAR(p.MultiplyPoint({0.0f, 0.0f, 50.0f}).z, 1.0f, 1e-4f);
    const float depth = 10.0f;
    // The field of view is vertical. At depth 10, half the height is 10 * tan(30) = 5.77, and the
    // aspect of 2 makes half the width 11.55.
    const float halfHeight = depth * Mathf::Tan(fov * 0.5f * Mathf::Deg2Rad);
    const Vector3 corner = p.MultiplyPoint({halfHeight * aspect, halfHeight, depth});
    EXPECT_NEAR(corner.x, 1.0f, 1e-5f);
    EXPECT_NEAR(corner.y, 1.0f, 1e-5f);
    EXPECT_NEAR((p * Vector4(1.0f, 2.0f, depth, 1.0f)).w, depth, 1e-6f);  // clip w is the view depth

    const Matrix4x4 o = Matrix4x4::Ortho(-4.0f, 4.0f, -2.0f, 2.0f, 1.0f, 11.0f);
    // The right, bottom, near corner lands on (1, -1, -1), so y is not flipped and near is again
    // -1.
    EXPECT_TRUE(VectorNear(o.MultiplyPoint({4.0f, -2.0f, 1.0f}), {1.0f, -1.0f, -1.0f}, 1e-6f));
    EXPECT_TRUE(VectorNear(o.MultiplyPoint({0.0f, 0.0f, 11.0f}), {0.0f, 0.0f, 1.0f}, 1e-6f));
}

TEST(Matrix4x4Test, LookAtPutsTheTargetOnThePositiveViewAxis) {
    const Vector3 eye(3.0f, 4.0f, -2.0f);
    const Vector3 target(-1.0f, 0.0f, 5.0f);
    const Matrix4x4 view = Matrix4x4::LookAt(eye, target);
    EXPECT_TRUE(VectorNear(view.MultiplyPoint3x4(eye), Vector3::zero(), 1e-5f));
    // The offset is (-4, -4, 7), of length 9, so the target must appear at (0, 0, 9) with no
    // scaling.
    EXPECT_TRUE(
        VectorNear(view.MultiplyPoint3x4(target), {0.0f, 0.0f, Vector3::Distance(eye, target)}, 1e-4f));
    // Rules out a view that hits the target but is upside down.
    EXPECT_GT(view.MultiplyVector(Vector3::up()).y, 0.0f);
}

}  // namespace
}  // namespace engine
