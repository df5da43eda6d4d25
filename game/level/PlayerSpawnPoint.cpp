#include "game/level/PlayerSpawnPoint.h"

namespace Stackfall {
namespace {

int CompareFlags(bool aFirst, bool bFirst) {
    if (aFirst == bFirst) return 0;
    return aFirst ? -1 : 1;
}

// Three-way comparison without subtracting, which would overflow at the ends of the int range.
int CompareInts(int a, int b) { return (a > b) - (a < b); }

}  // namespace

int PlayerSpawnPoint::Compare(const PlayerSpawnPoint* a, const PlayerSpawnPoint* b) {
    int byActive = CompareFlags(a->gameObject()->activeInHierarchy(), b->gameObject()->activeInHierarchy());
    if (byActive != 0) return byActive;
    int byId = CompareFlags(a->playerId >= 0, b->playerId >= 0);
    if (byId != 0) return byId;
    return CompareInts(a->playerId, b->playerId);
}

}  // namespace Stackfall
