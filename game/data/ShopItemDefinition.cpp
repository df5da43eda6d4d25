#include "game/data/ShopItemDefinition.h"

#include <climits>
#include <cmath>

#include "game/data/User.h"

namespace Stackfall {

int ShopItemDefinition::coinFinalPrice() const {
    if (discountPercent <= 0) return coinPrice;
    const float factor = static_cast<float>(100 - discountPercent) * 0.01f;
    const float price = std::floor(factor * static_cast<float>(coinPrice));
    // A discount beyond 100 % would make it negative; keep the conversion defined whatever the content says.
    if (price <= static_cast<float>(INT_MIN)) return INT_MIN;
    if (price >= static_cast<float>(INT_MAX)) return INT_MAX;
    return static_cast<int>(price);
}

void ShopItemDefinition::SyncRecordToUser(const User* user) {
    if (!user) return;
    const PurchasedProduct* record = user->FindPurchasedProduct(productName);
    if (!record) return;
    videoAdsWatched_ = record->adsWatched;
    // Paid for is owned for good, even after a content update makes the item video-only or free.
    if (record->purchasedWithCoins) purchased_ = true;
    if (videoAdPrice > 0 && record->adsWatched >= videoAdPrice) purchased_ = true;
}

}  // namespace Stackfall
