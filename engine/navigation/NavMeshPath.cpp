/*
 * Stores a path query's corners in a buffer of fixed size and copies them out on request.
 */
#include "engine/navigation/NavMeshPath.h"

#include <algorithm>

namespace engine {

// A zero or negative capacity still gives room for one corner.
NavMeshPath::NavMeshPath(int capacity) : buffer_(static_cast<size_t>(std::max(capacity, 1))) {}

int NavMeshPath::GetCornersNonAlloc(std::span<Vector3> results) const {
    const int n = std::min(count_, static_cast<int>(results.size()));
    std::copy_n(buffer_.begin(), n, results.begin());
    return n;
}

void NavMeshPath::ClearCorners() {
    SetResult(0, NavMeshPathStatus::PathInvalid);
}

void NavMeshPath::SetResult(int count, NavMeshPathStatus status) {
    // Keeps corners() inside the buffer even if a query reports more.
    count_ = std::clamp(count, 0, capacity());
    status_ = status;
}

}  // namespace engine
