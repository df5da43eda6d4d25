/*
 * Forwards static navigation queries to the NavMeshSystem of the current runtime, looking it up on
 * each call and never creating one.
 */
#include "engine/navigation/NavMesh.h"

#include "engine/core/Runtime.h"
#include "engine/navigation/NavMeshSystem.h"

namespace engine {

bool NavMesh::CalculatePath(const Vector3& from, const Vector3& to, NavMeshPath& path, int areaMask) {
    NavMeshSystem* system = Runtime::Current().GetSystem<NavMeshSystem>();
    if (!system) {
        // Clears the caller's path so that corners from an earlier query are not mistaken for a
        // result.
        path.ClearCorners();
        return false;
    }
    return system->CalculatePath(from, to, path, areaMask);
}

bool NavMesh::SamplePosition(const Vector3& position, NavMeshHit& hit, float maxDistance, int areaMask) {
    NavMeshSystem* system = Runtime::Current().GetSystem<NavMeshSystem>();
    if (!system) {
        // Likewise overwrites any earlier hit.
        hit = NavMeshHit{};
        return false;
    }
    return system->SamplePosition(position, hit, maxDistance, areaMask);
}

}  // namespace engine
