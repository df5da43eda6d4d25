#include "engine/physics/BulletAllocation.h"

#include <LinearMath/btAlignedAllocator.h>

#include <array>
#include <cstddef>
#include <mutex>
#include <new>

namespace engine {
namespace {

// The library's broadphase makes a proxy and tree nodes for every object put into the world and frees them
// when it leaves. Small blocks it frees are kept by size and handed back, so that objects pooled in and out
// of the world allocate nothing once warm. The number kept per size is bounded.
constexpr size_t CLASS_BYTES = 64;
constexpr size_t CLASS_COUNT = 16;  // blocks up to 1 KiB are kept
constexpr size_t KEPT_PER_CLASS = 512;
constexpr size_t UNKEPT = CLASS_COUNT;

// Before every block, keeping the block's alignment: which size class it belongs to.
struct alignas(std::max_align_t) Header {
    size_t sizeClass;
};

struct FreeBlock {
    FreeBlock* next;
};

struct SizeClass {
    FreeBlock* free = nullptr;
    size_t count = 0;
};

struct BlockCache {
    std::mutex mutex;
    std::array<SizeClass, CLASS_COUNT> classes;
};

BlockCache& Cache() {
    // Never destroyed: the library may free blocks while statics are torn down.
    static BlockCache* cache = new BlockCache();
    return *cache;
}

size_t ClassOf(size_t size) {
    const size_t index = size == 0 ? 0 : (size - 1) / CLASS_BYTES;
    return index < CLASS_COUNT ? index : UNKEPT;
}

void* Allocate(size_t size) {
    const size_t sizeClass = ClassOf(size);
    Header* header = nullptr;
    if (sizeClass != UNKEPT) {
        BlockCache& cache = Cache();
        std::lock_guard lock(cache.mutex);
        SizeClass& kept = cache.classes[sizeClass];
        if (kept.free) {
            header = reinterpret_cast<Header*>(kept.free);
            kept.free = kept.free->next;
            --kept.count;
        }
    }
    if (!header) {
        const size_t bytes = sizeClass == UNKEPT ? size : (sizeClass + 1) * CLASS_BYTES;
        header = static_cast<Header*>(::operator new(sizeof(Header) + bytes));
    }
    header->sizeClass = sizeClass;
    return header + 1;
}

void Free(void* memory) {
    if (!memory) return;
    Header* header = static_cast<Header*>(memory) - 1;
    const size_t sizeClass = header->sizeClass;
    if (sizeClass != UNKEPT) {
        BlockCache& cache = Cache();
        std::lock_guard lock(cache.mutex);
        SizeClass& kept = cache.classes[sizeClass];
        if (kept.count < KEPT_PER_CLASS) {
            auto* block = reinterpret_cast<FreeBlock*>(header);
            block->next = kept.free;
            kept.free = block;
            ++kept.count;
            return;
        }
    }
    ::operator delete(header);
}

}  // namespace

void RouteBulletAllocations() {
    static const bool routed = [] {
        btAlignedAllocSetCustom(&Allocate, &Free);
        return true;
    }();
    (void)routed;
}

}  // namespace engine
