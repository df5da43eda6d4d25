#pragma once

#include <memory>
#include <string>

#include "engine/core/Cloneable.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Sprite.h"
#include "framework/ComponentBase.h"
#include "framework/tweening/UniversalText.h"
#include "game/data/PowerUpType.h"

namespace Stackfall {

class PowerUpShopScreen;
class User;

// One row of the power-up page, set up by the layout: what it sells, at what unit price, and how many the
// player already holds.
class PowerUpItem : public engine::Cloneable<PowerUpItem, OrvexGameUtils::ComponentBase> {
public:
    PowerUpItem() = default;
    // A copy keeps the layout references; its buttons get their own listeners when it is initialised.
    PowerUpItem(const PowerUpItem& other);

    PowerUpType powerUpType = PowerUpType::Power;
    std::string displayName;
    std::string description;
    int unitPrice = 0;
    std::shared_ptr<const engine::Sprite> previewSprite;
    // The row's symbol drawn over the page's preview picture while this row is previewed; may be missing.
    engine::Ref<engine::GameObject> previewGlyph;
    engine::Ref<PowerUpShopScreen> powerUpShopScreen;
    engine::Ref<OrvexGameUtils::UniversalText> coinPriceLabel;
    engine::Ref<OrvexGameUtils::UniversalText> quantityLabel;
    engine::Ref<OrvexGameUtils::UniversalText> discountLabel;
    engine::Ref<engine::GameObject> coinPriceButton;
    engine::Ref<engine::GameObject> discountBox;
    engine::Ref<engine::GameObject> selectionOverlay;
    // The buttons that call the handlers below; either may be missing.
    engine::Ref<engine::Button> bgButton;
    engine::Ref<engine::Button> coinButton;

    // "Power", "Speed", "Magnet" or "Lock": the product id the purchase screen is given.
    static std::string TypeName(PowerUpType type);

    void InitItem(PowerUpShopScreen* screen);
    void SyncState(const User* user);

    void OnBgPressed();
    void OnCoinPressed();

protected:
    void OnInitComponent() override;
    void OnDestroyComponent() override;

private:

    engine::EventToken bgToken_;
    engine::EventToken coinToken_;
};

}  // namespace Stackfall
