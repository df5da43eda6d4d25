#pragma once

#include <memory>
#include <span>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/navigation/NavMeshBuildSettings.h"

namespace engine {

class NavMeshData;
class NavMeshSource;

// Bakes world-space triangles into a tiled navigation mesh: each tile is rasterised into voxels, filtered for
// the agent, split into height layers (so floors above floors stay apart) and turned into polygons.
class NavMeshBuilder {
public:
    explicit NavMeshBuilder(const NavMeshBuildSettings& settings);
    ~NavMeshBuilder();

    void AddSource(const NavMeshSource& source);
    // Three points per triangle; area as on NavMeshSource.
    void AddTriangles(std::span<const Vector3> triangles, int area);
    int triangleCount() const { return static_cast<int>(areaCodes_.size()); }

    // Null when nothing is walkable or the bake fails (which is logged).
    std::unique_ptr<NavMeshData> Build();

private:
    struct Grid;
    struct Layer;

    bool MakeGrid(Grid& grid) const;
    void MarkWalkable();
    bool RasterizeTile(const Grid& grid, int tx, int ty, NavMeshData& data, std::vector<Layer>& layers);
    void TrianglesInTile(const float* bmin, const float* bmax);
    std::unique_ptr<NavMeshData> Assemble(const Grid& grid, std::unique_ptr<NavMeshData> data,
                                          std::vector<Layer>& layers);

    NavMeshBuildSettings settings_;
    std::vector<float> vertices_;  // x, y, z per vertex; three vertices per triangle
    std::vector<unsigned char> areaCodes_;
    std::vector<float> triangleBounds_;  // min x, min z, max x, max z per triangle
    std::vector<int> tileTriangles_;     // scratch: vertex indices of the triangles of one tile
    std::vector<unsigned char> tileAreas_;
};

}  // namespace engine
