/*
 * Works out whether the user owns a skin, from its prices, its pack and the purchase record, and
 * loads its template.
 */
#include "game/data/SkinDefinition.h"

#include "engine/services/Resources.h"
#include "game/data/SkinPackDefinition.h"

namespace Stackfall {

void SkinDefinition::SyncToUser(const User* user) {
    // Cleared first, so syncing again for another user leaves no ownership behind.
    SetVideoAdsWatched(0);
    SetPurchased(false);
    if (coinFinalPrice() <= 0 && videoAdPrice <= 0 && !pack) {
        SetPurchased(true);
        return;
    }
    if (pack && pack->purchased()) SetPurchased(true);
    SyncRecordToUser(user);
}

engine::GameObject* SkinDefinition::LoadSkinPrefab() const {
    if (assetPath.empty()) return nullptr;
    return engine::Resources::Load(assetPath);
}

}  // namespace Stackfall
