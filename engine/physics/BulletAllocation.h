#pragma once

namespace engine {

// Sends the physics library's heap allocations through operator new and delete, so that the allocation
// counter of the tests sees them too, and keeps the small blocks it frees for its next allocations of that
// size. Safe to call more than once; must run before the library allocates.
void RouteBulletAllocations();

}  // namespace engine
