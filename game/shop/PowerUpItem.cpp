/*
 * Shows one power-up's price, held quantity and selection mark, and passes presses on to the shop
 * page. The page calls InitItem, which stores the page and draws the row. After that the row keeps
 * no selection of its own: SyncState compares its type with the page's selType.
 */
#include "game/shop/PowerUpItem.h"

#include "engine/core/Log.h"
#include "game/data/User.h"
#include "game/shop/CoinBar.h"
#include "game/shop/PowerUpShopScreen.h"
#include "game/shop/ShopItemUi.h"

namespace Stackfall {

namespace {

using Ui = ShopItemUi;

}  // namespace

// The two listener tokens are not copied; they belong to the original's subscriptions.
PowerUpItem::PowerUpItem(const PowerUpItem& other)
    : engine::Cloneable<PowerUpItem, OrvexGameUtils::ComponentBase>(other),
      powerUpType(other.powerUpType),
      displayName(other.displayName),
      description(other.description),
      unitPrice(other.unitPrice),
      previewSprite(other.previewSprite),
      previewGlyph(other.previewGlyph),
      powerUpShopScreen(other.powerUpShopScreen),
      coinPriceLabel(other.coinPriceLabel),
      quantityLabel(other.quantityLabel),
      discountLabel(other.discountLabel),
      coinPriceButton(other.coinPriceButton),
      discountBox(other.discountBox),
      selectionOverlay(other.selectionOverlay),
      bgButton(other.bgButton),
      coinButton(other.coinButton) {}

std::string PowerUpItem::TypeName(PowerUpType type) {
    switch (type) {
        case PowerUpType::Power: return "Power";
        case PowerUpType::Speed: return "Speed";
        case PowerUpType::Magnet: return "Magnet";
        case PowerUpType::Lock: return "Lock";
    }
    // Reached for a value that no case names: a type cast from 9 gives "9".
    return std::to_string(static_cast<int>(type));
}

void PowerUpItem::OnInitComponent() {
    bgToken_ = Ui::Listen(bgButton, this, &PowerUpItem::OnBgPressed);
    coinToken_ = Ui::Listen(coinButton, this, &PowerUpItem::OnCoinPressed);
}

void PowerUpItem::OnDestroyComponent() {
    Ui::Unlisten(bgButton, bgToken_);
    Ui::Unlisten(coinButton, coinToken_);
}

void PowerUpItem::InitItem(PowerUpShopScreen* screen) {
    InitComponent();
    powerUpShopScreen = screen;
    SyncState(screen ? screen->user() : nullptr);
}

void PowerUpItem::SyncState(const User* user) {
    const PowerUpShopScreen* screen = powerUpShopScreen.Get();
    if (engine::GameObject* overlay = selectionOverlay.Get())
        overlay->SetActive(screen && screen->selType == powerUpType);
    // A null user leaves the last quantity on show, while the price is still written. Holding 3
    // gives "x3".
    if (user && quantityLabel) quantityLabel->SetText(engine::Log::FormatArgs("x{0}", user->GetPowerUpQuantity(powerUpType)));
    if (coinPriceLabel) coinPriceLabel->SetText(UI::CoinBar::FormatCoins(unitPrice));
}

void PowerUpItem::OnBgPressed() {
    PowerUpShopScreen* screen = powerUpShopScreen.Get();
    if (!screen) return;
    // The preview must come first because it sets selType, which SyncItems reads; swapped, the
    // selection overlay would stay on the row chosen before.
    screen->SetPreviewPowerUp(this);
    screen->SyncItems();
}

void PowerUpItem::OnCoinPressed() {
    if (PowerUpShopScreen* screen = powerUpShopScreen.Get()) screen->OnItemPurchaseButtonPressed(this);
}

}  // namespace Stackfall
