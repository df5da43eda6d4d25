#include <gtest/gtest.h>

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>

#include <ostream>
#include <string>

#include "engine/physics/ShapeOverlap.h"

namespace {

// A sphere against each shape it is tested against in closed form, on both sides of the boundary. Boxes
// have the library's rounded edges (radius: their margin), as in every other test of the library.
struct OverlapCase {
    const char* name;
    float radius;
    btVector3 centre;
    bool overlapping;
};

void PrintTo(const OverlapCase& c, std::ostream* out) {
    *out << c.name;
}

btTransform At(const btVector3& position, const btQuaternion& rotation = btQuaternion::getIdentity()) {
    return btTransform(rotation, position);
}

// Either shape may come first.
void ExpectBothWays(const btCollisionShape& other, const btTransform& pose, const OverlapCase& c) {
    btSphereShape sphere(c.radius);
    EXPECT_EQ(engine::ShapeOverlap::Test(sphere, At(c.centre), other, pose), c.overlapping) << c.name;
    EXPECT_EQ(engine::ShapeOverlap::Test(other, pose, sphere, At(c.centre)), c.overlapping) << c.name;
}

class SphereBoxTest : public ::testing::TestWithParam<OverlapCase> {};

// A unit box (half extents 1, margin 0.04) turned 90 degrees about Y at (10, 0, 0).
TEST_P(SphereBoxTest, MatchesTheRoundedBox) {
    btBoxShape box(btVector3(1, 1, 1));
    box.setMargin(0.04f);
    ExpectBothWays(box, At(btVector3(10, 0, 0), btQuaternion(btVector3(0, 1, 0), SIMD_HALF_PI)), GetParam());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SphereBoxTest,
    ::testing::Values(OverlapCase{"Inside", 0.1f, {10.2f, 0.3f, -0.5f}, true},
                      OverlapCase{"TouchingAFace", 0.5f, {11.5f, 0, 0}, true},
                      OverlapCase{"ClearOfAFace", 0.5f, {11.51f, 0, 0}, false},
                      // The sharp corner would be 0.346 away; the rounded one is 0.416 away.
                      OverlapCase{"OffARoundedCorner", 0.36f, {11.2f, 1.2f, 1.2f}, false},
                      OverlapCase{"OnARoundedCorner", 0.42f, {11.2f, 1.2f, 1.2f}, true}),
    [](const auto& info) { return std::string(info.param.name); });

class SphereCapsuleTest : public ::testing::TestWithParam<OverlapCase> {};

// A capsule of radius 0.5 and core length 2 (3 tall) standing at the origin.
TEST_P(SphereCapsuleTest, MatchesTheCapsule) {
    btCapsuleShape capsule(0.5f, 2.0f);
    ExpectBothWays(capsule, At(btVector3(0, 0, 0)), GetParam());
}

INSTANTIATE_TEST_SUITE_P(Cases, SphereCapsuleTest,
                         ::testing::Values(OverlapCase{"BesideTheSide", 0.5f, {0.99f, 0.8f, 0}, true},
                                           OverlapCase{"ClearOfTheSide", 0.5f, {1.01f, 0.8f, 0}, false},
                                           OverlapCase{"AboveTheCap", 0.5f, {0, 1.99f, 0}, true},
                                           OverlapCase{"ClearOfTheCap", 0.5f, {0.8f, 1.8f, 0}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SphereSphereTest, TouchingCountsAndAGapDoesNot) {
    btSphereShape a(0.5f);
    btSphereShape b(0.25f);
    EXPECT_TRUE(engine::ShapeOverlap::Test(a, At(btVector3(0, 0, 0)), b, At(btVector3(0, 0.75f, 0))));
    EXPECT_FALSE(engine::ShapeOverlap::Test(a, At(btVector3(0, 0, 0)), b, At(btVector3(0, 0.76f, 0))));
}

}  // namespace
