/*
 * Orders spawn points by three keys, each used only on a tie in the one before.
 */
#include "game/level/PlayerSpawnPoint.h"

#include "game/level/Ordering.h"

namespace Stackfall {

int PlayerSpawnPoint::Compare(const PlayerSpawnPoint* a, const PlayerSpawnPoint* b) {
    int byActive = Ordering::FlagFirst(a->gameObject()->activeInHierarchy(), b->gameObject()->activeInHierarchy());
    if (byActive != 0) return byActive;
    // Without this key, the -1 of a point without an id would sort before id 0.
    int byId = Ordering::FlagFirst(a->playerId >= 0, b->playerId >= 0);
    if (byId != 0) return byId;
    return Ordering::Ints(a->playerId, b->playerId);
}

}  // namespace Stackfall
