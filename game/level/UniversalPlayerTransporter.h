#pragma once

#include "engine/core/Cloneable.h"
#include "game/level/PlayerTransporter.h"

namespace Stackfall {

// A station whose drivers decide everything about the ride.
class UniversalPlayerTransporter : public engine::Cloneable<UniversalPlayerTransporter, PlayerTransporter> {};

}  // namespace Stackfall
