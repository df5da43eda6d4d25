#pragma once

#include "engine/core/Cloneable.h"
#include "game/level/PlayerPickable.h"

namespace Stackfall {

// A pickable that hands the racer a power-up; the power-ups themselves arrive with the racers' effects.
class PickablePowerUp : public engine::Cloneable<PickablePowerUp, PlayerPickable> {};

}  // namespace Stackfall
