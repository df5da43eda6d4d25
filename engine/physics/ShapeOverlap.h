#pragma once

class btCollisionShape;
class btTransform;

namespace engine {

// Whether two posed shapes overlap (touching counts): the library's GJK distance for two convex shapes,
// triangle by triangle for a convex shape against a triangle mesh. Two meshes never overlap. Allocates
// nothing.
class ShapeOverlap {
public:
    static bool Test(const btCollisionShape& a, const btTransform& poseA, const btCollisionShape& b,
                     const btTransform& poseB);

private:
    static bool ConvexConvex(const btCollisionShape& a, const btTransform& poseA, const btCollisionShape& b,
                             const btTransform& poseB);
    static bool ConvexConcave(const btCollisionShape& convex, const btTransform& convexPose,
                              const btCollisionShape& concave, const btTransform& concavePose);
};

}  // namespace engine
