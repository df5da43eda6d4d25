#pragma once

#include <string>
#include <tuple>

#include "engine/services/JsonField.h"

namespace Stackfall {

// The profile's record of one shop item bought with coins or unlocked (in part) by watching videos.
class PurchasedProduct {
public:
    std::string id;
    int adsWatched = 0;
    bool purchasedWithCoins = false;

    static constexpr auto JsonFields() {
        return std::tuple{engine::JsonField{"id", &PurchasedProduct::id},
                          engine::JsonField{"adsWatched", &PurchasedProduct::adsWatched},
                          engine::JsonField{"purchasedWithCoins", &PurchasedProduct::purchasedWithCoins}};
    }
};

}  // namespace Stackfall
