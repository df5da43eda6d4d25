/*
 * Owns a Detour tile cache and the navigation mesh built from it, along with the helper objects
 * the cache calls back into. Init must succeed before AddLayer, and BuildTilesAt turns the layers
 * added at a tile position into polygons. Each polygon gets its query flags from its area code
 * during that build.
 */
#include "engine/navigation/NavMeshData.h"

#include <cstring>

#include <recastnavigation/DetourAlloc.h>
#include <recastnavigation/DetourNavMeshBuilder.h>

namespace engine {
namespace {

// Layers stay uncompressed: levels are small, and the library ships no codec of its own.
struct RawLayerCodec : dtTileCacheCompressor {
    int maxCompressedSize(const int bufferSize) override { return bufferSize; }
    dtStatus compress(const unsigned char* buffer, const int bufferSize, unsigned char* compressed,
                      const int maxCompressedSize, int* compressedSize) override {
        return Copy(buffer, bufferSize, compressed, maxCompressedSize, compressedSize);
    }
    dtStatus decompress(const unsigned char* compressed, const int compressedSize, unsigned char* buffer,
                        const int maxBufferSize, int* bufferSize) override {
        return Copy(compressed, compressedSize, buffer, maxBufferSize, bufferSize);
    }
    // Packed and unpacked forms are identical, so both directions share this copy. A buffer that
    // is too small fails instead of truncating.
    static dtStatus Copy(const unsigned char* from, int size, unsigned char* to, int room, int* written) {
        if (size > room) return DT_FAILURE | DT_BUFFER_TOO_SMALL;
        std::memcpy(to, from, static_cast<size_t>(size));
        *written = size;
        return DT_SUCCESS;
    }
};

// Without flags a polygon is invisible to every query filter.
struct AreaFlags : dtTileCacheMeshProcess {
    // The cache calls this for each tile it builds, so tiles rebuilt around obstacles get their
    // flags too. Code 3, for example, becomes flag 4.
    void process(dtNavMeshCreateParams* params, unsigned char* polyAreas,
                 unsigned short* polyFlags) override {
        for (int i = 0; i < params->polyCount; ++i) polyFlags[i] = NavMeshData::FlagsOfAreaCode(polyAreas[i]);
    }
};

}  // namespace

NavMeshData::NavMeshData()
    : alloc_(std::make_unique<dtTileCacheAlloc>()),
      compressor_(std::make_unique<RawLayerCodec>()),
      meshProcess_(std::make_unique<AreaFlags>()) {}

// The body runs before the members are destroyed, so the cache goes while its allocator and codec
// still exist. Both calls accept null, which covers a missing or failed Init.
NavMeshData::~NavMeshData() {
    dtFreeTileCache(tileCache_);
    dtFreeNavMesh(navMesh_);
}

// Call once per object, as it overwrites both pointers. After a failure the destructor releases
// what was allocated.
bool NavMeshData::Init(const dtTileCacheParams& cacheParams, const dtNavMeshParams& meshParams) {
    tileCache_ = dtAllocTileCache();
    navMesh_ = dtAllocNavMesh();
    if (!tileCache_ || !navMesh_) return false;
    if (dtStatusFailed(tileCache_->init(&cacheParams, alloc_.get(), compressor_.get(), meshProcess_.get()))) {
        return false;
    }
    return dtStatusSucceed(navMesh_->init(&meshParams));
}

bool NavMeshData::AddLayer(unsigned char* data, int dataSize) {
    // The flag makes the cache free the buffer together with the tile. A rejected buffer was never
    // adopted, hence the dtFree below.
    if (dtStatusSucceed(tileCache_->addTile(data, dataSize, DT_COMPRESSEDTILE_FREE_DATA, nullptr)))
        return true;
    dtFree(data);
    return false;
}

bool NavMeshData::BuildTilesAt(int tx, int ty) {
    return dtStatusSucceed(tileCache_->buildNavMeshTilesAt(tx, ty, navMesh_));
}

int NavMeshData::polygonCount() const {
    if (!navMesh_) return 0;
    // The const pointer selects the public getTile overload; the non-const one is private to
    // dtNavMesh.
    const dtNavMesh* mesh = navMesh_;
    int count = 0;
    for (int i = 0; i < mesh->getMaxTiles(); ++i) {
        const dtMeshTile* tile = mesh->getTile(i);
        // Unused tile slots have no header.
        if (tile && tile->header) count += tile->header->polyCount;
    }
    return count;
}

}  // namespace engine
