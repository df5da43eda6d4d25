#pragma once

#include <cstdint>

#include "engine/core/Cloneable.h"
#include "engine/core/Ref.h"
#include "framework/ComponentBase.h"
#include "game/shop/ShopPageBarBox.h"

namespace Stackfall::UI {

// The row of page tabs at the top of every shop page. The shop offers power-ups, the wardrobe the colour
// editor; skins and packs are in both.
class ShopPageBar : public engine::Cloneable<ShopPageBar, OrvexGameUtils::ComponentBase> {
public:
    enum class PageBarMode : std::int32_t { Shop = 0, SkinEdit = 1 };
    enum class PageId : std::int32_t { Skin = 0, Edit = 1, Pack = 2, Item = 3 };

    engine::Ref<ShopPageBarBox> skinListBox;
    engine::Ref<ShopPageBarBox> editBox;
    engine::Ref<ShopPageBarBox> skinPackBox;
    engine::Ref<ShopPageBarBox> itemsBox;
    // Distance between the centres of neighbouring shown tabs, which SetMode lines up centred in the bar in
    // the order Skin, Edit, Pack, Item; 0 leaves the tabs where they were placed.
    float tabPitch = 0.0f;

    void SetMode(PageBarMode mode);
    void HighlightPage(PageId id);
    // Shows or hides every tab, for a page that runs on its own, outside the shop.
    void ShowAllTabs(bool shown);

    ShopPageBarBox* GetBox(PageId id) const;

private:
    void ArrangeTabs();
};

}  // namespace Stackfall::UI
