#pragma once

#include <span>
#include <vector>

#include "engine/math/Vector3.h"

namespace engine {

enum class NavMeshPathStatus { PathComplete, PathPartial, PathInvalid };

// The result of a path query: its status and its corner points, start first. The corner buffer is sized
// once, so queries that reuse a path never allocate; corners beyond the capacity are dropped.
class NavMeshPath {
public:
    static constexpr int DEFAULT_CAPACITY = 256;

    explicit NavMeshPath(int capacity = DEFAULT_CAPACITY);

    NavMeshPathStatus status() const { return status_; }
    int capacity() const { return static_cast<int>(buffer_.size()); }
    int cornerCount() const { return count_; }
    std::span<const Vector3> corners() const { return {buffer_.data(), static_cast<size_t>(count_)}; }
    // Copies as many corners as fit into results and returns how many were copied.
    int GetCornersNonAlloc(std::span<Vector3> results) const;
    void ClearCorners();

private:
    friend class NavMeshSystem;
    std::span<Vector3> writableBuffer() { return buffer_; }
    void SetResult(int count, NavMeshPathStatus status);

    std::vector<Vector3> buffer_;
    int count_ = 0;
    NavMeshPathStatus status_ = NavMeshPathStatus::PathInvalid;
};

}  // namespace engine
