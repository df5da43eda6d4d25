/*
 * Turns collected triangles into a NavMeshData using Recast for the voxel work and Detour's tile
 * cache for the result. AddSource and AddTriangles fill parallel per-triangle arrays, which Build
 * then takes through slope marking, grid sizing, one rasterisation per tile and a final assembly.
 * Each tile yields zero or more height layers, kept as raw buffers that must be freed or handed to
 * the NavMeshData on every way out. Heights and radii are in voxels while rasterising but in world
 * units in the tile cache parameters, so the two sets must not be mixed.
 */
#include "engine/navigation/NavMeshBuilder.h"

#include <algorithm>
#include <cmath>

#include <recastnavigation/DetourAlloc.h>
#include <recastnavigation/DetourCommon.h>
#include <recastnavigation/Recast.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshData.h"
#include "engine/navigation/NavMeshSource.h"

namespace engine {
namespace {

// The deleters hand Recast objects back to the library's own free functions, so the early returns
// in RasterizeTile release whatever was allocated by then.
struct HeightfieldDeleter {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
};
struct CompactDeleter {
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
};
struct LayerSetDeleter {
    void operator()(rcHeightfieldLayerSet* p) const { rcFreeHeightfieldLayerSet(p); }
};

// Polygon references are 32 bits: tile and polygon bits share 22 of them, the rest is the salt.
constexpr int REF_BITS_FOR_TILES_AND_POLYS = 22;
// With 22 shared bits, at least 8 polygon bits leave at most 14 for tiles, so a bake can hold up
// to 16384 tile layers.
constexpr int MIN_POLY_BITS = 8;
constexpr int MAX_POLY_BITS = 14;
// How far, in cells, a simplified outline may stray from the voxel outline it replaces.
constexpr float MAX_SIMPLIFICATION_ERROR = 1.3f;
constexpr int MIN_TILE_SIZE = 16;

// Smallest power of two not below v: 300 gives 512, and 0 or 1 gives 1.
int NextPow2(int v) {
    int p = 1;
    while (p < v) p <<= 1;
    return p;
}

// Exact only for powers of two, which NextPow2 guarantees for its one caller: 512 gives 9.
int Log2(int pow2) {
    int bits = 0;
    while ((1 << bits) < pow2) ++bits;
    return bits;
}

}  // namespace

// The bake's dimensions, filled by MakeGrid. Bounds are in world units and leave out the tile
// borders; walkableHeight and walkableClimb count cells of cellHeight, while walkableRadius,
// border and tileSize count cells of cellSize.
struct NavMeshBuilder::Grid {
    float bmin[3];
    float bmax[3];
    int tilesX = 0;
    int tilesZ = 0;
    int walkableHeight = 0;
    int walkableClimb = 0;
    int walkableRadius = 0;
    int border = 0;
    int tileSize = 0;
};

// One serialised tile layer. The struct does not free its buffer: it ends either in dtFree or in
// NavMeshData::AddLayer, never both.
struct NavMeshBuilder::Layer {
    unsigned char* data;
    int size;
};

NavMeshBuilder::NavMeshBuilder(const NavMeshBuildSettings& settings) : settings_(settings) {}

NavMeshBuilder::~NavMeshBuilder() = default;

// The area range is checked here and not in AddTriangles. A bad area is logged and replaced, so
// the geometry still takes part in the bake.
void NavMeshBuilder::AddSource(const NavMeshSource& source) {
    std::vector<Vector3> triangles;
    source.CollectTriangles(triangles);
    int area = source.area;
    if (area < 0 || area > NavMesh::MAX_AREA) {
        Log::Error("Navigation source [{0}] has area {1}, outside 0..{2}; baked as area 0\n",
                   source.gameObject()->name(), area, NavMesh::MAX_AREA);
        area = 0;
    }
    AddTriangles(triangles, area);
}

// Vertices are not shared between triangles, so triangle t owns vertices 3t to 3t + 2, bounds 4t
// to 4t + 3 and area code t. The later steps rely on this indexing, so the three arrays must grow
// together. One or two leftover points are ignored: 7 points make 2 triangles.
void NavMeshBuilder::AddTriangles(std::span<const Vector3> triangles, int area) {
    const unsigned char code = NavMesh::AreaCode(area);
    for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
        float minX = triangles[i].x, maxX = triangles[i].x, minZ = triangles[i].z, maxZ = triangles[i].z;
        for (size_t k = i; k < i + 3; ++k) {
            vertices_.insert(vertices_.end(), {triangles[k].x, triangles[k].y, triangles[k].z});
            minX = std::min(minX, triangles[k].x);
            maxX = std::max(maxX, triangles[k].x);
            minZ = std::min(minZ, triangles[k].z);
            maxZ = std::max(maxZ, triangles[k].z);
        }
        triangleBounds_.insert(triangleBounds_.end(), {minX, minZ, maxX, maxZ});
        areaCodes_.push_back(code);
    }
}

std::unique_ptr<NavMeshData> NavMeshBuilder::Build() {
    MarkWalkable();
    // Also true when no triangle was added, so MakeGrid never computes bounds of an empty vertex
    // list.
    if (std::none_of(areaCodes_.begin(), areaCodes_.end(), [](unsigned char c) { return c != 0; })) {
        return nullptr;
    }
    Grid grid;
    if (!MakeGrid(grid)) return nullptr;
    // Created before the tiles because RasterizeTile packs its layers with this object's
    // compressor.
    auto data = std::make_unique<NavMeshData>();
    std::vector<Layer> layers;
    for (int tz = 0; tz < grid.tilesZ; ++tz) {
        for (int tx = 0; tx < grid.tilesX; ++tx) {
            if (RasterizeTile(grid, tx, tz, *data, layers)) continue;
            Log::Error("Navigation bake failed in tile ({0}, {1})\n", tx, tz);
            // Layers of the tiles finished so far are still owned here, so a failed tile has to
            // release them all.
            for (Layer& layer : layers) dtFree(layer.data);
            return nullptr;
        }
    }
    // Walkable triangles can still leave no layer, for example when every surface is too narrow to
    // survive erosion by the agent radius.
    if (layers.empty()) return nullptr;
    return Assemble(grid, std::move(data), layers);
}

// Recast marks the triangles that are flat enough, and the rest lose their area code. They stay in
// the arrays with code 0, because a steep wall must still be rasterised to block. Codes are only
// ever cleared, so a second Build gives the same result.
void NavMeshBuilder::MarkWalkable() {
    const int count = triangleCount();
    std::vector<int> indices(static_cast<size_t>(count) * 3);
    for (size_t i = 0; i < indices.size(); ++i) indices[i] = static_cast<int>(i);
    std::vector<unsigned char> steepness(static_cast<size_t>(count), 0);
    rcContext context(false);
    rcMarkWalkableTriangles(&context, settings_.agentSlope, vertices_.data(), count * 3, indices.data(),
                            count, steepness.data());
    for (size_t i = 0; i < areaCodes_.size(); ++i) {
        if (steepness[i] == 0) areaCodes_[i] = 0;
    }
}

bool NavMeshBuilder::MakeGrid(Grid& grid) const {
    const float cs = settings_.cellSize;
    const float ch = settings_.cellHeight;
    // Written as a negated comparison so that NaN is rejected along with zero and negative sizes.
    if (!(cs > 0.0f) || !(ch > 0.0f)) {
        Log::Error("Navigation bake needs a positive cell size and cell height\n");
        return false;
    }
    rcCalcBounds(vertices_.data(), static_cast<int>(vertices_.size() / 3), grid.bmin, grid.bmax);
    // Headroom above the highest vertex; without it a single flat floor would give a volume of no
    // height.
    grid.bmax[1] += settings_.agentHeight;
    // Clearance and radius round up and climb rounds down, so voxel rounding never makes the agent
    // smaller or a better climber than its settings. The defaults give 20 cells of height, 4 of
    // climb and 2 of radius.
    grid.walkableHeight = static_cast<int>(std::ceil(settings_.agentHeight / ch));
    grid.walkableClimb = static_cast<int>(std::floor(settings_.agentClimb / ch));
    grid.walkableRadius = static_cast<int>(std::ceil(settings_.agentRadius / cs));
    // The border brings neighbouring geometry into each tile, so that erosion and filtering near a
    // seam see what lies beyond it. It has to be wider than the erosion radius; the defaults give
    // 2 + 3 = 5 cells.
    grid.border = grid.walkableRadius + 3;
    // A tile layer stores its side in a byte, borders included.
    const int widestTile = 255 - 2 * grid.border;
    if (widestTile < MIN_TILE_SIZE) {
        Log::Error(
            "Navigation bake: agent radius {0} is {1} cells, too wide for a tile; raise the cell size\n",
            settings_.agentRadius, grid.walkableRadius);
        return false;
    }
    grid.tileSize = std::clamp(settings_.tileSize, MIN_TILE_SIZE, widestTile);
    int cellsX = 0, cellsZ = 0;
    rcCalcGridSize(grid.bmin, grid.bmax, cs, &cellsX, &cellsZ);
    // Rounds up so that a partly filled last tile is kept: 200 cells at 64 per tile make 4 tiles.
    grid.tilesX = (cellsX + grid.tileSize - 1) / grid.tileSize;
    grid.tilesZ = (cellsZ + grid.tileSize - 1) / grid.tileSize;
    return true;
}

// Refills the scratch lists with the triangles whose x/z bounds touch the given box. Touching
// counts as overlap, and a triangle on a seam goes into several tiles. Code 0 triangles are
// included, since they block.
void NavMeshBuilder::TrianglesInTile(const float* bmin, const float* bmax) {
    tileTriangles_.clear();
    tileAreas_.clear();
    for (size_t t = 0; t < areaCodes_.size(); ++t) {
        const float* b = &triangleBounds_[t * 4];
        if (b[2] < bmin[0] || b[0] > bmax[0] || b[3] < bmin[2] || b[1] > bmax[2]) continue;
        // Indices refer to the full vertex list, so no vertices are copied per tile: triangle 5
        // uses 15, 16 and 17.
        const int first = static_cast<int>(t * 3);
        tileTriangles_.insert(tileTriangles_.end(), {first, first + 1, first + 2});
        tileAreas_.push_back(areaCodes_[t]);
    }
}

// Voxelises one tile with its border and appends a packed layer for each height layer found. On
// false, layers appended earlier stay in the list for Build to free.
bool NavMeshBuilder::RasterizeTile(const Grid& grid, int tx, int tz, NavMeshData& data,
                                   std::vector<Layer>& layers) {
    const float cs = settings_.cellSize;
    const float tileWorld = static_cast<float>(grid.tileSize) * cs;
    const float pad = static_cast<float>(grid.border) * cs;
    float bmin[3] = {grid.bmin[0] + tx * tileWorld - pad, grid.bmin[1], grid.bmin[2] + tz * tileWorld - pad};
    float bmax[3] = {grid.bmin[0] + (tx + 1) * tileWorld + pad, grid.bmax[1],
                     grid.bmin[2] + (tz + 1) * tileWorld + pad};
    TrianglesInTile(bmin, bmax);
    // A tile without geometry is a normal gap in the level, not a failure.
    if (tileAreas_.empty()) return true;

    // Logging is switched off in the context, so failures show only through return values.
    rcContext context(false);
    const int side = grid.tileSize + 2 * grid.border;
    std::unique_ptr<rcHeightfield, HeightfieldDeleter> solid(rcAllocHeightfield());
    if (!solid || !rcCreateHeightfield(&context, *solid, side, side, bmin, bmax, cs, settings_.cellHeight)) {
        return false;
    }
    const int triangles = static_cast<int>(tileAreas_.size());
    // Where spans in a column merge and their tops lie within the climb height, the higher area
    // code is kept, so a walkable code wins over 0.
    if (!rcRasterizeTriangles(&context, vertices_.data(), static_cast<int>(vertices_.size() / 3),
                              tileTriangles_.data(), tileAreas_.data(), triangles, *solid,
                              grid.walkableClimb)) {
        return false;
    }
    // The order matters: this pass can make spans walkable again, so running it after the other
    // two could restore ledges and low gaps they had removed.
    rcFilterLowHangingWalkableObstacles(&context, grid.walkableClimb, *solid);
    rcFilterLedgeSpans(&context, grid.walkableHeight, grid.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&context, grid.walkableHeight, *solid);

    std::unique_ptr<rcCompactHeightfield, CompactDeleter> compact(rcAllocCompactHeightfield());
    if (!compact ||
        !rcBuildCompactHeightfield(&context, grid.walkableHeight, grid.walkableClimb, *solid, *compact)) {
        return false;
    }
    // Only the compact form is needed from here on; dropping the voxels now lowers peak memory.
    solid.reset();
    if (!rcErodeWalkableArea(&context, grid.walkableRadius, *compact)) return false;
    std::unique_ptr<rcHeightfieldLayerSet, LayerSetDeleter> set(rcAllocHeightfieldLayerSet());
    if (!set || !rcBuildHeightfieldLayers(&context, *compact, grid.border, grid.walkableHeight, *set)) {
        return false;
    }
    for (int i = 0; i < set->nlayers; ++i) {
        const rcHeightfieldLayer& layer = set->layers[i];
        dtTileCacheLayerHeader header{};
        header.magic = DT_TILECACHE_MAGIC;
        header.version = DT_TILECACHE_VERSION;
        header.tx = tx;
        // Detour's tile y runs along world z. The layer index tells apart surfaces stacked in the
        // same tile.
        header.ty = tz;
        header.tlayer = i;
        dtVcopy(header.bmin, layer.bmin);
        dtVcopy(header.bmax, layer.bmax);
        // The byte casts keep their values because MakeGrid limits a tile's side, borders
        // included, to 255 cells.
        header.width = static_cast<unsigned char>(layer.width);
        header.height = static_cast<unsigned char>(layer.height);
        header.minx = static_cast<unsigned char>(layer.minx);
        header.maxx = static_cast<unsigned char>(layer.maxx);
        header.miny = static_cast<unsigned char>(layer.miny);
        header.maxy = static_cast<unsigned char>(layer.maxy);
        header.hmin = static_cast<unsigned short>(layer.hmin);
        header.hmax = static_cast<unsigned short>(layer.hmax);
        Layer out{nullptr, 0};
        if (dtStatusFailed(dtBuildTileCacheLayer(data.compressor(), &header, layer.heights, layer.areas,
                                                 layer.cons, &out.data, &out.size))) {
            return false;
        }
        layers.push_back(out);
    }
    return true;
}

// Sizes the reference bits, then moves all layers into the data and builds their polygons. By the
// time it returns, every layer buffer has been freed or handed over, whatever the outcome.
std::unique_ptr<NavMeshData> NavMeshBuilder::Assemble(const Grid& grid, std::unique_ptr<NavMeshData> data,
                                                      std::vector<Layer>& layers) {
    const int maxTiles = NextPow2(static_cast<int>(layers.size()));
    // Polygons get the bits the tiles leave, up to the cap: 300 layers round to 512 tiles and 9
    // bits, leaving 13 bits or 8192 polygons per tile.
    const int polyBits = std::min(MAX_POLY_BITS, REF_BITS_FOR_TILES_AND_POLYS - Log2(maxTiles));
    if (polyBits < MIN_POLY_BITS) {
        Log::Error(
            "Navigation bake has {0} tile layers, too many for polygon references; raise the tile size\n",
            layers.size());
        for (Layer& layer : layers) dtFree(layer.data);
        return nullptr;
    }
    dtTileCacheParams cache{};
    dtVcopy(cache.orig, grid.bmin);
    cache.cs = settings_.cellSize;
    cache.ch = settings_.cellHeight;
    cache.width = grid.tileSize;
    cache.height = grid.tileSize;
    // The cache expects world units here and converts them itself, so the settings are passed and
    // not the grid's voxel counts.
    cache.walkableHeight = settings_.agentHeight;
    cache.walkableRadius = settings_.agentRadius;
    cache.walkableClimb = settings_.agentClimb;
    cache.maxSimplificationError = MAX_SIMPLIFICATION_ERROR;
    cache.maxTiles = maxTiles;
    cache.maxObstacles = std::max(1, settings_.maxObstacles);
    dtNavMeshParams mesh{};
    dtVcopy(mesh.orig, grid.bmin);
    // Cache tiles are measured in cells but mesh tiles in world units: 64 cells of 0.15 make 9.6.
    // Both must describe the same square from the same origin, or tile coordinates would disagree.
    mesh.tileWidth = static_cast<float>(grid.tileSize) * settings_.cellSize;
    mesh.tileHeight = mesh.tileWidth;
    mesh.maxTiles = maxTiles;
    mesh.maxPolys = 1 << polyBits;
    bool ok = data->Init(cache, mesh);
    // Runs through every layer even after a failure. AddLayer disposes of the one it rejects, and
    // the rest are freed here.
    for (Layer& layer : layers) {
        if (ok) {
            ok = data->AddLayer(layer.data, layer.size);
        } else {
            dtFree(layer.data);
        }
    }
    for (int tz = 0; ok && tz < grid.tilesZ; ++tz) {
        // One call covers the layers stacked at a tile position; a position without layers
        // succeeds and adds nothing.
        for (int tx = 0; ok && tx < grid.tilesX; ++tx) ok = data->BuildTilesAt(tx, tz);
    }
    if (!ok) {
        Log::Error("Navigation bake could not assemble its {0} tile layers\n", layers.size());
        return nullptr;
    }
    return data;
}

}  // namespace engine
