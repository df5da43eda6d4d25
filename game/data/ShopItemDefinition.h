#pragma once

#include <string>
#include <tuple>

#include "engine/services/JsonField.h"

namespace Stackfall {

class User;

// What skins and skin packs have in common: shop texts, prices and the run-time ownership that
// SyncToUser works out from the user's purchase records.
class ShopItemDefinition {
public:
    std::string displayName;
    // Key of the user's purchase record; matched without regard to letter case.
    std::string productName;
    std::string icon;  // resource path of the shop icon
    std::string description;
    int coinPrice = 0;     // 0: not for sale with coins
    int videoAdPrice = 0;  // videos that unlock it; 0: not unlockable by videos
    int discountPercent = 0;
    std::string assetPath;  // resource path of the skin template

    // Discounted in single precision, in this order, then rounded down: 20 % off 2000 is 1599.
    int coinFinalPrice() const;

    int videoAdsWatched() const { return videoAdsWatched_; }
    void SetVideoAdsWatched(int count) { videoAdsWatched_ = count; }
    bool purchased() const { return purchased_; }
    void SetPurchased(bool purchased) { purchased_ = purchased; }

    void Init() {}

protected:
    // What the purchase record adds to ownership: shared by skins and packs.
    void SyncRecordToUser(const User* user);

private:
    int videoAdsWatched_ = 0;
    bool purchased_ = false;
};

}  // namespace Stackfall
