#pragma once

#include "engine/core/Cloneable.h"
#include "game/level/FinishArea.h"

namespace Stackfall {

// The finish: the first racer through it while the match runs wins. Racers before the start or after the
// end pass through without effect.
class FinishZone : public engine::Cloneable<FinishZone, FinishArea> {
protected:
    void OnFinishAreaEntered(PlayerCharacter* player) override;
};

}  // namespace Stackfall
