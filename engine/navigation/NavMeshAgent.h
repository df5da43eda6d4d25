#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Cloneable.h"
#include "engine/math/Vector3.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshPath.h"

namespace engine {

// A body placed on the navigation mesh: it answers path queries from where it stands. Enabling it places
// it where its object is, without moving the object. It never steers itself; the game moves its object and
// warps the agent along when it needs an up-to-date start.
class NavMeshAgent : public Cloneable<NavMeshAgent, Behaviour> {
public:
    NavMeshAgent() = default;
    NavMeshAgent(const NavMeshAgent& other);

    float radius = 0.3f;
    float height = 2.0f;
    int areaMask = NavMesh::ALL_AREAS;
    // Whether warps move the object too. Turning is never done by the agent; the flag is kept for callers
    // that switch it off.
    bool updatePosition = true;
    bool updateRotation = true;

    // Placed, and the mesh still has a polygon where the agent stands.
    bool isOnNavMesh() const;
    // The agent's own position on the mesh.
    Vector3 nextPosition() const { return nextPosition_; }
    // Places the agent at the mesh point nearest `position`; false (and off the mesh) when there is none.
    bool Warp(const Vector3& position);
    // A path from the agent to `target`; false when the agent is not on the mesh.
    bool CalculatePath(const Vector3& target, NavMeshPath& path) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    Vector3 extents() const;
    bool Place(const Vector3& position);

    Vector3 nextPosition_ = Vector3::zero();
    bool placed_ = false;
};

}  // namespace engine
