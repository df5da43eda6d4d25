#pragma once

#include "engine/math/Vector3.h"
#include "engine/navigation/NavMeshHit.h"
#include "engine/navigation/NavMeshPath.h"

namespace engine {

// Queries on the navigation mesh of the current runtime (see NavMeshSystem).
class NavMesh {
public:
    static constexpr int ALL_AREAS = -1;
    static constexpr int WALKABLE_AREA = 0;
    static constexpr int NOT_WALKABLE_AREA = 1;  // baked as an obstacle
    static constexpr int MAX_AREA = 15;          // an area mask has one bit per area

    // A path from the mesh point nearest `from` to the one nearest `to`: complete when it reaches the
    // polygon of `to`, partial when it ends as close to it as the mesh allows. False (path invalid) when
    // either end is off the mesh or there is no mesh. Allocates nothing.
    static bool CalculatePath(const Vector3& from, const Vector3& to, NavMeshPath& path,
                              int areaMask = ALL_AREAS);
    // The mesh point nearest `position` within maxDistance.
    static bool SamplePosition(const Vector3& position, NavMeshHit& hit, float maxDistance,
                               int areaMask = ALL_AREAS);

    // The polygon area code the bake stores: 0 for areas that only block.
    static unsigned char AreaCode(int area) {
        return area == NOT_WALKABLE_AREA ? 0 : static_cast<unsigned char>(area + 1);
    }
};

}  // namespace engine
