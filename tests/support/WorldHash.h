#pragma once

#include <cstddef>
#include <cstdint>

namespace engine {
class GameObject;
class Runtime;
class Transform;
}  // namespace engine

namespace stackfall_test {

// A 64-bit digest of a world's state, bit for bit: two runs that should repeat exactly must give the same
// value, and any difference in a float's last bit changes it. Objects are taken in scene order (scenes in
// load order, depth-first, parent before children) with their name, layer, active flag and local pose.
class WorldHash {
public:
    static uint64_t Of(const engine::Runtime& runtime);

    void Add(const void* data, size_t size);
    void Add(float value);
    void Add(uint64_t value);
    void Add(const engine::Transform& transform);
    // The object and everything below it.
    void AddHierarchy(const engine::GameObject& gameObject);
    uint64_t value() const { return value_; }

private:
    // FNV-1a: order-sensitive, and simple enough to reproduce by hand when a hash must be explained.
    static constexpr uint64_t OFFSET_BASIS = 14695981039346656037ull;
    static constexpr uint64_t PRIME = 1099511628211ull;

    uint64_t value_ = OFFSET_BASIS;
};

}  // namespace stackfall_test
