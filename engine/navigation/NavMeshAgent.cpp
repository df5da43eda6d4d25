/*
 * Ties an agent to the navigation mesh by keeping a snapped position, nextPosition_, and a flag,
 * placed_, that says whether it is valid. Enabling and Warp both go through Place, which sets the
 * two; disabling clears the flag. Queries check the placement first and start from nextPosition_,
 * not from the transform.
 */
#include "engine/navigation/NavMeshAgent.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavMeshSystem.h"

namespace engine {

// Copies the settings only; placed_ and nextPosition_ are left out, so a clone does not take over
// its source's placement.
NavMeshAgent::NavMeshAgent(const NavMeshAgent& other)
    : Cloneable(other),
      radius(other.radius),
      height(other.height),
      areaMask(other.areaMask),
      updatePosition(other.updatePosition),
      updateRotation(other.updateRotation) {}

Vector3 NavMeshAgent::extents() const {
    // Edges are eroded by the agent radius, so an agent at a floor's rim stands that far off the mesh.
    const float across = std::max(radius, 0.0f) * 2.0f + 0.1f;
    // Radius 0.5 and height 2 give (1.1, 2, 1.1); the lower bounds keep the search box from
    // collapsing for zero or negative sizes.
    return {across, std::max(height, 0.1f), across};
}

bool NavMeshAgent::isOnNavMesh() const {
    if (!placed_ || !isActiveAndEnabled()) return false;
    Vector3 nearest;
    // Searches again instead of relying on placed_ alone, since that records only the last
    // placement; the point found is discarded.
    return Runtime::Current().GetOrAddSystem<NavMeshSystem>().FindNearest(nextPosition_, extents(), areaMask,
                                                                          nearest);
}

bool NavMeshAgent::Warp(const Vector3& position) {
    // A failed warp leaves the transform where it was, but the agent no longer counts as placed.
    if (!Place(position)) return false;
    if (updatePosition) transform()->SetPosition(nextPosition_);
    return true;
}

bool NavMeshAgent::Place(const Vector3& position) {
    Vector3 nearest;
    placed_ = isActiveAndEnabled() && Runtime::Current().GetOrAddSystem<NavMeshSystem>().FindNearest(
                                          position, extents(), areaMask, nearest);
    // On failure nextPosition_ keeps its old value, so read it only together with placed_.
    if (placed_) nextPosition_ = nearest;
    return placed_;
}

bool NavMeshAgent::CalculatePath(const Vector3& target, NavMeshPath& path) const {
    if (!isOnNavMesh()) {
        path.ClearCorners();
        return false;
    }
    return Runtime::Current().GetOrAddSystem<NavMeshSystem>().CalculatePath(nextPosition_, target, path,
                                                                            areaMask);
}

void NavMeshAgent::OnEnable() {
    // Without any mesh (a menu, a level without navigation) there is nothing to warn about.
    if (!Place(transform()->position()) && Runtime::Current().GetOrAddSystem<NavMeshSystem>().hasMesh()) {
        Log::Warning("Navigation agent [{0}] is not close enough to the navigation mesh\n",
                     gameObject()->name());
    }
}

void NavMeshAgent::OnDisable() {
    placed_ = false;
}

}  // namespace engine
