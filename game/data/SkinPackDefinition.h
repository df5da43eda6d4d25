/*
 * Describes a shop item that groups several skins. Ownership runs from pack to skin: SyncToUser
 * settles the pack, and each skin that refers to it then reads the result.
 */
#pragma once

#include <tuple>
#include <vector>

#include "game/data/ContentRef.h"
#include "game/data/ShopItemDefinition.h"

namespace Stackfall {

// Declared only, because skins refer to packs and packs to skins.
class SkinDefinition;

class SkinPackDefinition : public ShopItemDefinition {
public:
    std::vector<ContentRef<SkinDefinition>> skinList;

    // Owned when bought with coins, unlocked by videos, or free (neither price).
    void SyncToUser(const User* user);

    static constexpr auto JsonFields() {
        using engine::JsonField;
        // Ownership and the watched-video count are left out: SyncToUser rebuilds them from the
        // user's records.
        return std::tuple{JsonField{"displayName", &SkinPackDefinition::displayName},
                          JsonField{"productName", &SkinPackDefinition::productName},
                          JsonField{"icon", &SkinPackDefinition::icon},
                          JsonField{"description", &SkinPackDefinition::description},
                          JsonField{"coinPrice", &SkinPackDefinition::coinPrice},
                          JsonField{"videoAdPrice", &SkinPackDefinition::videoAdPrice},
                          JsonField{"discountPercent", &SkinPackDefinition::discountPercent},
                          JsonField{"assetPath", &SkinPackDefinition::assetPath},
                          JsonField{"skinList", &SkinPackDefinition::skinList}};
    }
};

}  // namespace Stackfall
