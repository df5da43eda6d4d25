#pragma once

#include "engine/core/Cloneable.h"
#include "game/level/PlayerTransporter.h"

namespace Stackfall {

// A chute down a path. Its speeds are the authored figures of the station; the sleds ride on their own.
class Slide : public engine::Cloneable<Slide, PlayerTransporter> {
public:
    float slideSpeed = 10.0f;
    float accel = 2.0f;
};

}  // namespace Stackfall
