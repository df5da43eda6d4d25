#pragma once

#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/RuntimeSystem.h"
#include "engine/math/Vector3.h"
#include "engine/navigation/NavMeshBuildSettings.h"
#include "engine/navigation/NavMeshHit.h"
#include "engine/navigation/NavMeshObstacle.h"
#include "engine/navigation/NavMeshPath.h"

class dtNavMeshQuery;
class dtQueryFilter;

namespace engine {

class NavMeshData;

// The runtime's navigation mesh. It is baked when a scene has been built (before its objects wake up), from
// every NavMeshSource on an active object of the loaded scenes; after a scene unloads it is baked again at
// the next query. Armed obstacles are cut out of the tiles they touch before the next query.
class NavMeshSystem : public RuntimeSystem {
public:
    static constexpr int MAX_PATH_POLYGONS = 1024;
    static constexpr int MAX_CORNERS = 1024;
    // How far from the mesh the ends of a path query and an agent may be.
    static constexpr Vector3 QUERY_EXTENTS = {1.0f, 2.0f, 1.0f};

    NavMeshSystem();
    ~NavMeshSystem() override;

    NavMeshBuildSettings settings;  // read by the next bake

    // Bakes now; false when nothing walkable was found.
    bool Rebuild();
    bool hasMesh();
    int polygonCount();

    bool CalculatePath(const Vector3& from, const Vector3& to, NavMeshPath& path, int areaMask);
    bool SamplePosition(const Vector3& position, NavMeshHit& hit, float maxDistance, int areaMask);
    // The mesh point nearest `position` within `extents` (half sizes of a box).
    bool FindNearest(const Vector3& position, const Vector3& extents, int areaMask, Vector3& nearest);

    void Arm(NavMeshObstacle* obstacle);
    void Disarm(NavMeshObstacle* obstacle);
    int armedObstacleCount() const { return static_cast<int>(obstacles_.size()); }

    void OnSceneBuilt(Scene& scene) override;
    void OnSceneUnloading(Scene& scene) override;
    void OnEndFrame() override;

private:
    struct Armed {
        Ref<NavMeshObstacle> obstacle;
        NavMeshObstacle::Carve carve;
        unsigned int ref = 0;
    };

    bool EnsureReady();
    NavMeshObstacle::Carve CarveOf(const NavMeshObstacle& obstacle) const;
    void Cut(Armed& armed);
    void Uncut(Armed& armed);
    void FlushObstacles();
    void RecutMovedObstacles();
    bool FindPolygon(const Vector3& position, const Vector3& extents, int areaMask, unsigned int& polygon,
                     Vector3& nearest);

    std::unique_ptr<NavMeshData> data_;
    dtNavMeshQuery* query_ = nullptr;
    std::unique_ptr<dtQueryFilter> filter_;
    std::vector<Armed> obstacles_;
    bool dirty_ = false;
    bool obstaclesPending_ = false;
    // Scratch for queries, sized once.
    std::vector<unsigned int> polygons_;
    std::vector<float> corners_;
    std::vector<unsigned char> cornerFlags_;
    std::vector<unsigned int> cornerPolygons_;
};

}  // namespace engine
