#pragma once

#include <tuple>

#include "game/data/ContentRef.h"
#include "game/data/ShopItemDefinition.h"

namespace engine {
class GameObject;
}

namespace Stackfall {

class SkinPackDefinition;

class SkinDefinition : public ShopItemDefinition {
public:
    ContentRef<SkinPackDefinition> pack;

    // Owned when bought with coins, unlocked by videos, inside an owned pack, or free (neither price, no
    // pack). Packs must be synchronised first.
    void SyncToUser(const User* user);
    // The skin template at assetPath among the application's resources; null when the path is empty or
    // nothing loads.
    engine::GameObject* LoadSkinPrefab() const;

    static constexpr auto JsonFields() {
        using engine::JsonField;
        return std::tuple{JsonField{"displayName", &SkinDefinition::displayName},
                          JsonField{"productName", &SkinDefinition::productName},
                          JsonField{"icon", &SkinDefinition::icon},
                          JsonField{"description", &SkinDefinition::description},
                          JsonField{"pack", &SkinDefinition::pack},
                          JsonField{"coinPrice", &SkinDefinition::coinPrice},
                          JsonField{"videoAdPrice", &SkinDefinition::videoAdPrice},
                          JsonField{"discountPercent", &SkinDefinition::discountPercent},
                          JsonField{"assetPath", &SkinDefinition::assetPath}};
    }
};

}  // namespace Stackfall
