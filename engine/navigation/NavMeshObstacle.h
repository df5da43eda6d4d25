#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Cloneable.h"
#include "engine/math/Vector3.h"

namespace engine {

enum class NavMeshObstacleShape { Box, Capsule };

// While enabled, cuts its shape (grown by the agent radius) out of the navigation mesh, so that later path
// queries go around it. Moving or resizing it by more than carvingMoveThreshold cuts it again at the end of
// the frame. Boxes turn with their object's heading only; capsules are upright cylinders.
class NavMeshObstacle : public Cloneable<NavMeshObstacle, Behaviour> {
public:
    // The carved volume in world space.
    struct Carve {
        bool box = true;
        Vector3 center;
        Vector3 halfExtents;   // box
        float yawRadians = 0;  // box heading
        float radius = 0;      // cylinder
        float height = 0;      // cylinder, upwards from center.y - height / 2
        bool Differs(const Carve& other, float threshold) const;
    };

    NavMeshObstacle() = default;
    NavMeshObstacle(const NavMeshObstacle& other);

    NavMeshObstacleShape shape = NavMeshObstacleShape::Box;
    Vector3 center = Vector3::zero();  // local space
    Vector3 size = Vector3::one();     // box, local space
    float radius = 0.5f;               // capsule
    float height = 2.0f;               // capsule
    float carvingMoveThreshold = 0.1f;

    // The volume to cut out for agents of this radius, reaching `below` under the shape so that an
    // obstacle standing on a surface always cuts into it.
    Carve ComputeCarve(float agentRadius, float below) const;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
