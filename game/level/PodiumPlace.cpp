/*
 * Orders podium places by active state, then by placeNum: an active place 2 comes before an
 * inactive place 0.
 */
#include "game/level/PodiumPlace.h"

#include "engine/core/GameObject.h"
#include "game/level/Ordering.h"

namespace Stackfall {

int PodiumPlace::Compare(const PodiumPlace* a, const PodiumPlace* b) {
    int byActive = Ordering::FlagFirst(a->gameObject()->activeInHierarchy(), b->gameObject()->activeInHierarchy());
    if (byActive != 0) return byActive;
    return Ordering::Ints(a->placeNum, b->placeNum);
}

}  // namespace Stackfall
