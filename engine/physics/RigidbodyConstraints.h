#pragma once

#include <cstdint>

#include "engine/math/Vector3.h"

namespace engine {

// Axes a rigid body may not move along or turn about (world axes); flags combine with |.
enum class RigidbodyConstraints : uint32_t {
    None = 0,
    FreezePositionX = 1u << 1,
    FreezePositionY = 1u << 2,
    FreezePositionZ = 1u << 3,
    FreezeRotationX = 1u << 4,
    FreezeRotationY = 1u << 5,
    FreezeRotationZ = 1u << 6,
    FreezePosition = (1u << 1) | (1u << 2) | (1u << 3),
    FreezeRotation = (1u << 4) | (1u << 5) | (1u << 6),
    FreezeAll = FreezePosition | FreezeRotation,
};

constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<uint32_t>(a) | static_cast<uint32_t>(b));
}
constexpr RigidbodyConstraints operator&(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<uint32_t>(a) & static_cast<uint32_t>(b));
}
constexpr RigidbodyConstraints operator~(RigidbodyConstraints a) {
    return static_cast<RigidbodyConstraints>(~static_cast<uint32_t>(a) &
                                             static_cast<uint32_t>(RigidbodyConstraints::FreezeAll));
}
constexpr bool HasAny(RigidbodyConstraints set, RigidbodyConstraints flags) {
    return (static_cast<uint32_t>(set) & static_cast<uint32_t>(flags)) != 0;
}

// 1 on each world axis the body may move along (or turn about), 0 on a frozen one: what a velocity is
// multiplied by so that frozen axes hold.
inline Vector3 FreeLinearAxes(RigidbodyConstraints set) {
    return {HasAny(set, RigidbodyConstraints::FreezePositionX) ? 0.0f : 1.0f,
            HasAny(set, RigidbodyConstraints::FreezePositionY) ? 0.0f : 1.0f,
            HasAny(set, RigidbodyConstraints::FreezePositionZ) ? 0.0f : 1.0f};
}
inline Vector3 FreeAngularAxes(RigidbodyConstraints set) {
    return {HasAny(set, RigidbodyConstraints::FreezeRotationX) ? 0.0f : 1.0f,
            HasAny(set, RigidbodyConstraints::FreezeRotationY) ? 0.0f : 1.0f,
            HasAny(set, RigidbodyConstraints::FreezeRotationZ) ? 0.0f : 1.0f};
}

}  // namespace engine
