#include "engine/physics/ShapeOverlap.h"

#include <BulletCollision/CollisionShapes/btConcaveShape.h>
#include <BulletCollision/CollisionShapes/btConvexShape.h>
#include <BulletCollision/CollisionShapes/btTriangleCallback.h>
#include <BulletCollision/CollisionShapes/btTriangleShape.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkPairDetector.h>
#include <BulletCollision/NarrowPhaseCollision/btPointCollector.h>
#include <BulletCollision/NarrowPhaseCollision/btVoronoiSimplexSolver.h>

namespace engine {
namespace {

bool Touch(const btConvexShape& a, const btTransform& poseA, const btConvexShape& b,
           const btTransform& poseB) {
    btVoronoiSimplexSolver simplex;
    // Without a penetration solver the detector gives no result when the cores overlap: a yes/no test
    // needs no depth, and the depth search would be most of the cost.
    btGjkPairDetector detector(&a, &b, &simplex, nullptr);
    btGjkPairDetector::ClosestPointInput input;
    input.m_transformA = poseA;
    input.m_transformB = poseB;
    btPointCollector result;
    detector.getClosestPoints(input, result, nullptr);
    return !result.m_hasResult || result.m_distance <= 0.0f;
}

class TriangleOverlap : public btTriangleCallback {
public:
    TriangleOverlap(const btConvexShape& convex, const btTransform& convexPose, const btTransform& meshPose)
        : convex_(convex), convexPose_(convexPose), meshPose_(meshPose) {}

    void processTriangle(btVector3* triangle, int, int) override {
        if (found) return;
        btTriangleShape shape(triangle[0], triangle[1], triangle[2]);
        shape.setMargin(0.0f);
        found = Touch(convex_, convexPose_, shape, meshPose_);
    }

    bool found = false;

private:
    const btConvexShape& convex_;
    const btTransform& convexPose_;
    const btTransform& meshPose_;
};

}  // namespace

bool ShapeOverlap::Test(const btCollisionShape& a, const btTransform& poseA, const btCollisionShape& b,
                        const btTransform& poseB) {
    if (a.isConvex() && b.isConvex()) return ConvexConvex(a, poseA, b, poseB);
    if (a.isConvex() && b.isConcave()) return ConvexConcave(a, poseA, b, poseB);
    if (a.isConcave() && b.isConvex()) return ConvexConcave(b, poseB, a, poseA);
    return false;
}

bool ShapeOverlap::ConvexConvex(const btCollisionShape& a, const btTransform& poseA,
                                const btCollisionShape& b, const btTransform& poseB) {
    return Touch(static_cast<const btConvexShape&>(a), poseA, static_cast<const btConvexShape&>(b), poseB);
}

bool ShapeOverlap::ConvexConcave(const btCollisionShape& convex, const btTransform& convexPose,
                                 const btCollisionShape& concave, const btTransform& concavePose) {
    // The triangles come in the mesh's own space: look for them around the convex shape seen from there.
    btTransform inMesh = concavePose.inverse() * convexPose;
    btVector3 aabbMin, aabbMax;
    convex.getAabb(inMesh, aabbMin, aabbMax);
    TriangleOverlap callback(static_cast<const btConvexShape&>(convex), convexPose, concavePose);
    static_cast<const btConcaveShape&>(concave).processAllTriangles(&callback, aabbMin, aabbMax);
    return callback.found;
}

}  // namespace engine
