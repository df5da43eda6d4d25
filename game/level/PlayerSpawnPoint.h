#pragma once

#include "engine/core/Cloneable.h"
#include "framework/ComponentBase.h"

namespace Stackfall {

// Where a racer starts: its position and heading. The level sorts the points and gives the i-th racer the
// i-th point.
class PlayerSpawnPoint : public engine::Cloneable<PlayerSpawnPoint, OrvexGameUtils::ComponentBase> {
public:
    int playerId = -1;

    // Active points first, then those with an id, then ascending ids. Negative when a comes first.
    static int Compare(const PlayerSpawnPoint* a, const PlayerSpawnPoint* b);
};

}  // namespace Stackfall
