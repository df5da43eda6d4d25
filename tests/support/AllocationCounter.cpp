/*
 * Replaces the program's global new and delete so that a test can count the heap allocations a
 * piece of code makes. Allocations raise a per-thread total while counting is on; a counter object
 * switches it on and reports the growth since it was made. Read and destroy a counter on the
 * thread that created it, since total and flag are thread-local.
 */
#include "support/AllocationCounter.h"

#include <cstdlib>
#include <new>

namespace {

thread_local int64_t t_allocations = 0;
thread_local bool t_counting = false;

void* Allocate(std::size_t size) {
    if (t_counting) ++t_allocations;
    // malloc(0) may return null, which would look like a failure here, so an empty request asks
    // for one byte.
    void* p = std::malloc(size ? size : 1);
    if (!p) throw std::bad_alloc();
    return p;
}

void* AllocateAligned(std::size_t size, std::align_val_t align) {
    if (t_counting) ++t_allocations;
    std::size_t a = static_cast<std::size_t>(align);
    // Rounds up to a multiple of the alignment: 40 bytes at 32 become (40 + 31) / 32 * 32 = 64. A
    // size of 0 stays 0 and takes one whole unit below.
    std::size_t rounded = (size + a - 1) / a * a;
    void* p = std::aligned_alloc(a, rounded ? rounded : a);
    if (!p) throw std::bad_alloc();
    return p;
}

}  // namespace

// Every form goes through malloc/free, so the sanitizers still see matching pairs.
void* operator new(std::size_t size) {
    return Allocate(size);
}
void* operator new[](std::size_t size) {
    return Allocate(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return Allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return Allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new(std::size_t size, std::align_val_t align) {
    return AllocateAligned(size, align);
}
void* operator new[](std::size_t size, std::align_val_t align) {
    return AllocateAligned(size, align);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}

namespace stackfall_test {

// The old flag is kept so that counters can nest: ending an inner one leaves the outer one
// counting, and the total is never reset under it.
AllocationCounter::AllocationCounter() : start_(t_allocations), wasCounting_(t_counting) {
    t_counting = true;
}

AllocationCounter::~AllocationCounter() {
    t_counting = wasCounting_;
}

int64_t AllocationCounter::count() const {
    return t_allocations - start_;
}

}  // namespace stackfall_test
