#pragma once

#include "engine/core/Cloneable.h"
#include "game/level/PickablePowerUp.h"

namespace Stackfall {

// The magnet token: a power-up pickable that is authored as a magnet from the start.
class PickableMagnet : public engine::Cloneable<PickableMagnet, PickablePowerUp> {
public:
    PickableMagnet() { powerUpType = PowerUpType::Magnet; }
};

}  // namespace Stackfall
