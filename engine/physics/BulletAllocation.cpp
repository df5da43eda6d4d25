#include "engine/physics/BulletAllocation.h"

#include <LinearMath/btAlignedAllocator.h>

#include <cstddef>
#include <new>

namespace engine {
namespace {

void* Allocate(size_t size) {
    return ::operator new(size);
}
void Free(void* memory) {
    ::operator delete(memory);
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
