/*
 * Numbers the kinds of power-up that User maps to its held counts.
 */
#pragma once

#include <cstdint>

namespace Stackfall {

enum class PowerUpType : int32_t { Power = 0, Speed = 1, Magnet = 2, Lock = 3 };

}  // namespace Stackfall
