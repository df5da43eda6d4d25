/*
 * Runs one coin purchase from opening to return. CustomStart stores the item, price and callbacks,
 * and starting the state resets the flags and slides the main panel in. A press of Purchase leads
 * either to the coin panel or through fade-in, processing callback, optional error box, fade-out
 * and slide-out to Return. The tweens and callbacks chain these steps, so busy_, returned_ and
 * openingId_ keep repeated presses and late reports from running a step twice. The static
 * functions check and charge a purchase for the pages' processing callbacks.
 */
#include "game/shop/VirtualProductPurchaseScreen.h"

#include <climits>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/math/Vector3.h"
#include "game/app/GameApp.h"
#include "game/app/MessageBox.h"
#include "game/data/CaseInsensitive.h"
#include "game/data/GameConstants.h"
#include "game/data/ShopItemDefinition.h"
#include "game/data/User.h"
#include "game/shop/CoinShopScreen.h"
#include "game/shop/PowerUpItem.h"

namespace Stackfall {

namespace {
// The two ends of the main panel's slide: it enters from BELOW to SHOWN and leaves the same way.
constexpr engine::Vector3 SHOWN = {0.0f, 0.0f, 0.0f};
constexpr engine::Vector3 BELOW = {0.0f, -1.0f, 0.0f};

void SetPanelActive(engine::RectTransform* panel, bool active) {
    if (panel) panel->gameObject()->SetActive(active);
}

// The power-up a product id names, for the count the player already holds; false for any other product.
bool PowerUpOfProduct(const std::string& productId, PowerUpType& type) {
    // Compares the id exactly, case included, with each type's name; type is written only on a
    // match, so callers must check the result before using it.
    for (int i = 0; i < GameConstants::PowerUpTypeCount; ++i) {
        if (productId == PowerUpItem::TypeName(static_cast<PowerUpType>(i))) {
            type = static_cast<PowerUpType>(i);
            return true;
        }
    }
    return false;
}

VirtualProductPurchaseScreen::PurchaseResult Failure(const char* msg) {
    return {false, msg};
}
}  // namespace

// Members missing from this list start at their in-class defaults, so a copy has quantity 1, no
// callbacks and is not busy. A new editor field must be added here by hand or copies lose it.
VirtualProductPurchaseScreen::VirtualProductPurchaseScreen(const VirtualProductPurchaseScreen& other)
    : engine::Cloneable<VirtualProductPurchaseScreen, GameAppState>(other),
      mainScreen(other.mainScreen),
      buyCoinsScreen(other.buyCoinsScreen),
      processingScreen(other.processingScreen),
      mainPanelTweener(other.mainPanelTweener),
      buyCoinsTweener(other.buyCoinsTweener),
      processingScreenTweener(other.processingScreenTweener),
      title(other.title),
      quantityLabel(other.quantityLabel),
      unitPriceLabel(other.unitPriceLabel),
      totalPriceLabel(other.totalPriceLabel),
      productImage(other.productImage),
      quantityBox(other.quantityBox),
      souncInc(other.souncInc),
      soundDec(other.soundDec),
      soundSuccess(other.soundSuccess),
      messageBox(other.messageBox),
      unitPrice(other.unitPrice) {}

void VirtualProductPurchaseScreen::CustomStart(OrvexGameUtils::AppState* parentState, const std::string& id,
                                               const std::string& titleStr,
                                               std::shared_ptr<const engine::Sprite> image, int price,
                                               bool enableQuantity, ProcessPurchaseDelegate processPurchase,
                                               Action returnAction, Action updateCoinsAction) {
    // A second opener while one purchase runs would take over its callbacks and charge for the wrong item.
    if (IsRunning()) return;
    // Everything from here to productId is set before the state starts, because OnStartState
    // writes the labels from unitPrice and quantity_.
    SetPanelActive(quantityBox.Get(), enableQuantity);
    if (title) title->SetText(titleStr);
    if (productImage) productImage->sprite = std::move(image);
    unitPrice = price;
    quantity_ = 1;
    productId = id;
    onProcessPurchase = std::move(processPurchase);
    onReturn = std::move(returnAction);
    onUpdateCoins = std::move(updateCoinsAction);
    StartAsSubOrStandalone(this, parentState);
}

void VirtualProductPurchaseScreen::OnStartState(OrvexGameUtils::AppState* parentState) {
    gameObject()->SetActive(true);
    GameAppState::OnStartState(parentState);
    busy_ = false;
    returned_ = false;
    // A new number for each opening makes a report still pending from an earlier one fail the
    // comparison in StartProcessing.
    ++openingId_;
    EnterMainScreen();
    SyncQuantity();
    if (mainPanelTweener) mainPanelTweener->TweenFromTo(BELOW, SHOWN);
}

void VirtualProductPurchaseScreen::OnExitState() {
    gameObject()->SetActive(false);
    GameAppState::OnExitState();
}

// count is what is already chosen, so the test is for count + 1. At price 500, count 4294966
// passes, since 4294967 units cost 2147483500, but count 4294967 fails, since one more unit would
// cost 2147484000, above INT_MAX. The 64-bit parameters keep the product itself from overflowing.
bool VirtualProductPurchaseScreen::CanAddUnit(int64_t price, int64_t count, int64_t held) {
    return price * (count + 1) <= INT_MAX && held + count + 1 <= INT_MAX;
}

int VirtualProductPurchaseScreen::HeldUnits() const {
    PowerUpType type{};
    GameApp* app = game();
    // Products that are not power-ups count as none held, so for them CanAddUnit is limited by the
    // total price and the chosen count alone.
    if (!app || !app->user() || !PowerUpOfProduct(productId, type)) return 0;
    return app->user()->GetPowerUpQuantity(type);
}

void VirtualProductPurchaseScreen::QuantityInc() {
    if (busy_) return;
    GameApp* app = game();
    if (!CanAddUnit(unitPrice, quantity_, HeldUnits())) {
        if (app) app->PlayBlockedSound();
        return;
    }
    ++quantity_;
    if (app) app->PlaySystemSoundEffect(souncInc);
    SyncQuantity();
}

void VirtualProductPurchaseScreen::QuantityDec() {
    if (busy_) return;
    GameApp* app = game();
    // One is the floor: at 1 the press plays the blocked sound and the quantity stays.
    if (quantity_ < 2) {
        quantity_ = 1;
        if (app) app->PlayBlockedSound();
    } else {
        --quantity_;
        if (app) app->PlaySystemSoundEffect(soundDec);
    }
    SyncQuantity();
}

void VirtualProductPurchaseScreen::SyncQuantity() {
    if (quantityLabel) quantityLabel->SetText(std::to_string(quantity_));
    if (unitPriceLabel) unitPriceLabel->SetText(std::to_string(unitPrice));
    if (totalPriceLabel) totalPriceLabel->SetText(std::to_string(totalPrice()));
}

void VirtualProductPurchaseScreen::OnPurchasePressed() {
    // The sub-state check covers the time when the coin shop or another state runs on top of this
    // one while busy_ is still false.
    if (busy_ || IsSubStateRunning()) return;
    GameApp* app = game();
    if (app) app->PlayConfirmSound();
    User* user = app ? app->user() : nullptr;
    // A missing user is treated like one without enough coins. totalPrice is 64-bit, so the
    // comparison holds for large quantities too.
    if (!user || user->coins < totalPrice()) {
        EnterCoinPurchaseScreen();
        return;
    }
    // Set before the fade starts, since processing begins only when the fade ends and a second
    // press could come in between. It stays set until the next OnStartState.
    busy_ = true;
    EnterProcessingScreen();
}

void VirtualProductPurchaseScreen::OnCancelPressed() {
    if (busy_ || IsSubStateRunning()) return;
    // Blocks Purchase and a second Cancel while the panel slides out.
    busy_ = true;
    if (GameApp* app = game()) app->PlayCancelSound();
    BeginReturn();
}

void VirtualProductPurchaseScreen::OnPurchaseCoinsPressed() {
    if (busy_ || IsSubStateRunning()) return;
    GameApp* app = game();
    if (!app) return;
    app->PlayConfirmSound();
    if (CoinShopScreen* coinShop = app->coinShopScreen.Get()) {
        // busy_ stays false here: buying coins is a detour, and the player comes back to the main
        // panel to press Purchase again.
        coinShop->CustomStart(this, [this] { OnCoinPurchaseComplete(); });
    }
}

void VirtualProductPurchaseScreen::OnPurchaseCoinsCancelPressed() {
    if (busy_ || IsSubStateRunning()) return;
    if (GameApp* app = game()) app->PlayCancelSound();
    EnterMainScreen();
}

void VirtualProductPurchaseScreen::SetPanels(bool main, bool buyCoins, bool processing) {
    SetPanelActive(mainScreen.Get(), main);
    SetPanelActive(buyCoinsScreen.Get(), buyCoins);
    SetPanelActive(processingScreen.Get(), processing);
}

void VirtualProductPurchaseScreen::EnterMainScreen() {
    SetPanels(true, false, false);
}

void VirtualProductPurchaseScreen::EnterCoinPurchaseScreen() {
    // Without a coin panel the main panel stays up, rather than leaving the screen with nothing to
    // press.
    if (!buyCoinsScreen) return;
    SetPanelActive(mainScreen.Get(), false);
    SetPanelActive(buyCoinsScreen.Get(), true);
}

void VirtualProductPurchaseScreen::OnCoinPurchaseComplete() {
    // The opener refreshes its coin display first; the purchase is not resumed by itself, so the
    // coins are checked again on the next press.
    if (onUpdateCoins) onUpdateCoins();
    EnterMainScreen();
}

void VirtualProductPurchaseScreen::EnterProcessingScreen() {
    SetPanelActive(processingScreen.Get(), true);
    if (OrvexGameUtils::GraphicColorTweener* fader = processingScreenTweener.Get()) {
        // The purchase runs only once the overlay is fully opaque; without a fader it runs at
        // once.
        fader->TweenAlphaFromTo(0.0f, 1.0f, [this] { StartProcessing(); });
    } else {
        StartProcessing();
    }
}

void VirtualProductPurchaseScreen::StartProcessing() {
    // With nothing to process, the screen closes as after a purchase, without charging or showing
    // an error.
    if (!onProcessPurchase) {
        StopProcessing();
        return;
    }
    // Only the first report of this opening counts: a processing function that calls back twice, or late
    // after another opening, must not end the screen a second time.
    const int opening = openingId_;
    // Shared rather than captured by value, because the callback may be copied and all copies must
    // see the same flag.
    auto reported = std::make_shared<bool>(false);
    onProcessPurchase(productId, quantity_, [this, opening, reported](const PurchaseResult& result) {
        if (*reported || opening != openingId_ || !IsRunning()) return;
        *reported = true;
        OnPurchaseComplete(result);
    });
}

void VirtualProductPurchaseScreen::OnPurchaseComplete(const PurchaseResult& result) {
    GameApp* app = game();
    if (result.success) {
        if (app) app->PlayConfirmSound();
        StopProcessing();
        return;
    }
    if (UI::MessageBox* box = messageBox.Get()) {
        // The closing steps wait for the player to press OK; without a message box the screen
        // closes without showing the error.
        box->CustomStart(this, "Error", result.errorMsg, "OK", [this] { StopProcessing(); });
        return;
    }
    StopProcessing();
}

void VirtualProductPurchaseScreen::StopProcessing() {
    if (OrvexGameUtils::GraphicColorTweener* fader = processingScreenTweener.Get()) {
        // Closing runs in sequence: the overlay fades out, then BeginReturn slides the panel down,
        // then Return ends the state. A missing tweener skips its animation, not the steps after
        // it.
        fader->TweenAlphaTo(0.0f, [this] { BeginReturn(); });
    } else {
        BeginReturn();
    }
}

void VirtualProductPurchaseScreen::BeginReturn() {
    if (mainPanelTweener) {
        mainPanelTweener->TweenTo(BELOW, [this] { Return(); });
    } else {
        Return();
    }
}

void VirtualProductPurchaseScreen::Return() {
    // Keeps onReturn to one call per opening, even if two slide-outs finish.
    if (returned_) return;
    returned_ = true;
    if (onReturn) onReturn();
    // onReturn may already have ended this state, so it is checked again before ending it.
    if (IsRunning()) EndState();
}

VirtualProductPurchaseScreen::PurchaseResult VirtualProductPurchaseScreen::PurchaseItemWithCoins(
    User* user, const ShopItemDefinition* item, const std::string& productId) {
    // The name check refuses the purchase if the page's item is no longer the one this screen was
    // opened for. Unlike power-up ids, product names match without regard to case.
    if (!user || !item || !CaseInsensitive::Equals(item->productName, productId)) {
        return Failure(ITEM_UNAVAILABLE_MSG);
    }
    const int price = item->coinFinalPrice();
    if (price <= 0) return Failure(ITEM_UNAVAILABLE_MSG);
    const PurchasedProduct* record = user->FindPurchasedProduct(item->productName);
    // Only a record marked as bought with coins blocks the purchase; a record without that mark
    // does not.
    if (record && record->purchasedWithCoins) return Failure(ALREADY_OWNED_MSG);
    if (user->coins < price) return Failure(NOT_ENOUGH_COINS_MSG);
    // Comes last, after every check has passed; a refusal by the user object is still reported as
    // a failure.
    if (!user->PurchaseProductWithCoins(item->productName, price)) return Failure(ITEM_UNAVAILABLE_MSG);
    return {true, {}};
}

VirtualProductPurchaseScreen::PurchaseResult VirtualProductPurchaseScreen::PurchasePowerUp(
    User* user, PowerUpType type, const std::string& productId, int price, int count) {
    PowerUpType named{};
    // The id must name the very type being charged for, and a zero or negative price or count is
    // refused before any arithmetic.
    if (!user || !PowerUpOfProduct(productId, named) || named != type || price <= 0 || count <= 0) {
        return Failure(ITEM_UNAVAILABLE_MSG);
    }
    // CanAddUnit tests one unit more than it is given, so count - 1 tests exactly count: for 3
    // units at 500 it checks 1500 and held + 3.
    if (!CanAddUnit(price, count - 1, user->GetPowerUpQuantity(type))) return Failure(TOO_MANY_MSG);
    if (user->coins < int64_t(price) * count) return Failure(NOT_ENOUGH_COINS_MSG);
    if (!user->PurchasePowerUp(type, price, count)) return Failure(ITEM_UNAVAILABLE_MSG);
    return {true, {}};
}

}  // namespace Stackfall
