/*
 * Recomputes a pack's ownership from scratch; a pack with neither price needs no purchase record.
 */
#include "game/data/SkinPackDefinition.h"

namespace Stackfall {

void SkinPackDefinition::SyncToUser(const User* user) {
    SetVideoAdsWatched(0);
    SetPurchased(false);
    if (coinFinalPrice() <= 0 && videoAdPrice <= 0) {
        SetPurchased(true);
        return;
    }
    SyncRecordToUser(user);
}

}  // namespace Stackfall
