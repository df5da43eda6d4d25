/*
 * Describes an obstacle's world-space cut and registers the obstacle with the NavMeshSystem while
 * it is enabled. ComputeCarve derives the volume from the current transform, and Carve::Differs
 * tells whether two such volumes are far enough apart to matter.
 */
#include "engine/navigation/NavMeshObstacle.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/navigation/NavMeshSystem.h"

namespace engine {

NavMeshObstacle::NavMeshObstacle(const NavMeshObstacle& other)
    : Cloneable(other),
      shape(other.shape),
      center(other.center),
      size(other.size),
      radius(other.radius),
      height(other.height),
      carvingMoveThreshold(other.carvingMoveThreshold) {}

bool NavMeshObstacle::Carve::Differs(const Carve& other, float threshold) const {
    if (box != other.box) return true;
    const Vector3 dc = center - other.center;
    const Vector3 de = halfExtents - other.halfExtents;
    const float reach = std::max({halfExtents.x, halfExtents.z, other.halfExtents.x, other.halfExtents.z});
    // Turning is measured as the arc swept at the larger horizontal half extent, so it compares
    // with a distance threshold. The remainder takes the short way round: from 3.1 to -3.1 radians
    // is about 0.083, not 6.2.
    const float turn = std::fabs(std::remainder(yawRadians - other.yawRadians, 2.0f * Mathf::PI)) * reach;
    return dc.magnitude() > threshold ||
           std::max({std::fabs(de.x), std::fabs(de.y), std::fabs(de.z)}) > threshold || turn > threshold ||
           std::fabs(radius - other.radius) > threshold || std::fabs(height - other.height) > threshold;
}

NavMeshObstacle::Carve NavMeshObstacle::ComputeCarve(float agentRadius, float below) const {
    const Transform* t = transform();
    const Vector3 scale = t->lossyScale();
    // Absolute scale, so that mirroring cannot produce negative sizes.
    const Vector3 abs(std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z));
    Carve carve;
    carve.center = t->TransformPoint(center);
    if (shape == NavMeshObstacleShape::Box) {
        const Vector3 forward = t->forward();
        carve.box = true;
        carve.yawRadians = std::atan2(forward.x, forward.z);
        carve.halfExtents = Vector3::Scale(size, abs) * 0.5f;
        carve.halfExtents += Vector3(agentRadius, 0.0f, agentRadius);
        // Growing by half of `below` and sinking the centre by the same half keeps the top in
        // place. The cylinder does likewise: height 2 centred at 1 with below 0.5 becomes 2.5
        // centred at 0.75, spanning -0.5 to 2.
        carve.halfExtents.y += below * 0.5f;
        carve.center.y -= below * 0.5f;
    } else {
        carve.box = false;
        carve.radius = radius * std::max(abs.x, abs.z) + agentRadius;
        carve.height = height * abs.y + below;
        carve.center.y -= below * 0.5f;
    }
    return carve;
}

void NavMeshObstacle::OnEnable() {
    Runtime::Current().GetOrAddSystem<NavMeshSystem>().Arm(this);
}

void NavMeshObstacle::OnDisable() {
    // Looks the system up without creating it, since with no system there is nothing to disarm.
    if (NavMeshSystem* system = Runtime::Current().GetSystem<NavMeshSystem>()) system->Disarm(this);
}

}  // namespace engine
