#include "engine/physics/ShapeOverlap.h"

#include <BulletCollision/BroadphaseCollision/btBroadphaseProxy.h>
#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btConcaveShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>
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

// A sphere against a box, a sphere or a capsule, in closed form: the distance from the sphere's centre to
// the other shape's core (the box less its rounded margin, a point, a segment) against the two radii. The
// same geometry as the distance test, without its iterations. False in result's place when not such a pair.
bool SphereAgainst(const btSphereShape& sphere, const btTransform& spherePose, const btCollisionShape& other,
                   const btTransform& otherPose, bool& result) {
    const btVector3 centre = otherPose.invXform(spherePose.getOrigin());
    btScalar reach = sphere.getRadius();
    btVector3 nearest;
    switch (other.getShapeType()) {
        case BOX_SHAPE_PROXYTYPE: {
            const auto& box = static_cast<const btBoxShape&>(other);
            const btVector3 core = box.getHalfExtentsWithoutMargin();
            nearest = centre;
            nearest.setMax(-core);
            nearest.setMin(core);
            reach += box.getMargin();
            break;
        }
        case SPHERE_SHAPE_PROXYTYPE:
            nearest = btVector3(0, 0, 0);
            reach += static_cast<const btSphereShape&>(other).getRadius();
            break;
        case CAPSULE_SHAPE_PROXYTYPE: {
            const auto& capsule = static_cast<const btCapsuleShape&>(other);
            const int up = capsule.getUpAxis();
            const btScalar half = capsule.getHalfHeight();
            nearest = btVector3(0, 0, 0);
            nearest[up] = btMax(-half, btMin(half, centre[up]));
            reach += capsule.getRadius();
            break;
        }
        default:
            return false;
    }
    result = (centre - nearest).length2() <= reach * reach;
    return true;
}

}  // namespace

bool ShapeOverlap::Test(const btCollisionShape& a, const btTransform& poseA, const btCollisionShape& b,
                        const btTransform& poseB) {
    bool result = false;
    if (a.getShapeType() == SPHERE_SHAPE_PROXYTYPE &&
        SphereAgainst(static_cast<const btSphereShape&>(a), poseA, b, poseB, result)) {
        return result;
    }
    if (b.getShapeType() == SPHERE_SHAPE_PROXYTYPE &&
        SphereAgainst(static_cast<const btSphereShape&>(b), poseB, a, poseA, result)) {
        return result;
    }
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
