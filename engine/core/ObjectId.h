#pragma once

#include <cstdint>

namespace engine {

// A slot in the object registry plus the generation the slot had when the object took it; index 0 is null.
struct ObjectId {
    uint32_t index = 0;
    uint32_t generation = 0;

    constexpr bool IsNull() const { return index == 0; }
    constexpr bool operator==(const ObjectId&) const = default;
    constexpr uint64_t Packed() const { return (static_cast<uint64_t>(generation) << 32) | index; }
};

}  // namespace engine
