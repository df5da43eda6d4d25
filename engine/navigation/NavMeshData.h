#pragma once

#include <memory>

#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourTileCache.h>
#include <recastnavigation/DetourTileCacheBuilder.h>

namespace engine {

// A baked navigation mesh: the polygon tiles that queries walk, and the cache of rasterised tile layers
// from which tiles are rebuilt when obstacles carve into them.
class NavMeshData {
public:
    NavMeshData();
    ~NavMeshData();
    NavMeshData(const NavMeshData&) = delete;
    NavMeshData& operator=(const NavMeshData&) = delete;

    // Polygon flags are the area bits: area k (code k + 1) has flag 1 << k.
    static unsigned short FlagsOfAreaCode(unsigned char code) {
        return code == 0 ? 0 : static_cast<unsigned short>(1u << (code - 1));
    }

    dtTileCacheCompressor* compressor() { return compressor_.get(); }
    bool Init(const dtTileCacheParams& cacheParams, const dtNavMeshParams& meshParams);
    // Takes the layer over (also when it fails).
    bool AddLayer(unsigned char* data, int dataSize);
    bool BuildTilesAt(int tx, int ty);

    dtNavMesh* navMesh() const { return navMesh_; }
    dtTileCache* tileCache() const { return tileCache_; }
    int polygonCount() const;

private:
    std::unique_ptr<dtTileCacheAlloc> alloc_;
    std::unique_ptr<dtTileCacheCompressor> compressor_;
    std::unique_ptr<dtTileCacheMeshProcess> meshProcess_;
    dtNavMesh* navMesh_ = nullptr;
    dtTileCache* tileCache_ = nullptr;
};

}  // namespace engine
