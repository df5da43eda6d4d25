#pragma once

class btCollisionShape;
class btTransform;

namespace engine {

// Whether two posed shapes overlap (touching counts): in closed form for a sphere against a box, sphere or
// capsule, the library's GJK distance for other convex pairs, triangle by triangle for a convex shape
// against a triangle mesh. Two meshes never overlap. Allocates nothing.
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
