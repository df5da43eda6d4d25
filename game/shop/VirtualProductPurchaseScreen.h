#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Cloneable.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/tweening/GraphicColorTweener.h"
#include "framework/tweening/PanelTweener.h"
#include "framework/tweening/UniversalText.h"
#include "game/app/GameAppState.h"
#include "game/data/PowerUpType.h"

namespace Stackfall {

class ShopItemDefinition;
class User;

namespace UI {
class MessageBox;
}

// The one confirmation screen for everything bought with coins. The opener passes the item and a processing
// function that changes the profile; the screen shows the price, sends the player to the coin shop when the
// coins do not suffice, runs the processing behind an overlay, reports a failure and returns. Once Purchase
// or Cancel is pressed it takes no more presses until it has returned, so a double tap never pays twice.
class VirtualProductPurchaseScreen
    : public engine::Cloneable<VirtualProductPurchaseScreen, GameAppState> {
public:
    struct PurchaseResult {
        bool success = false;
        std::string errorMsg;
    };
    using PurchaseResultCallback = std::function<void(const PurchaseResult&)>;
    // Must call its callback exactly once.
    using ProcessPurchaseDelegate =
        std::function<void(const std::string& productId, int quantity, PurchaseResultCallback callback)>;
    using Action = std::function<void()>;

    static constexpr const char* NOT_ENOUGH_COINS_MSG = "Not enough coins!";
    static constexpr const char* ITEM_UNAVAILABLE_MSG = "This item is not available.";
    static constexpr const char* ALREADY_OWNED_MSG = "You already own this item.";
    static constexpr const char* TOO_MANY_MSG = "You cannot hold that many.";

    VirtualProductPurchaseScreen() = default;
    // A copy keeps the editor settings, not the opener's item and callbacks.
    VirtualProductPurchaseScreen(const VirtualProductPurchaseScreen& other);

    engine::Ref<engine::RectTransform> mainScreen;
    engine::Ref<engine::RectTransform> buyCoinsScreen;
    engine::Ref<engine::RectTransform> processingScreen;
    engine::Ref<OrvexGameUtils::PanelTweener> mainPanelTweener;
    engine::Ref<OrvexGameUtils::PanelTweener> buyCoinsTweener;
    engine::Ref<OrvexGameUtils::GraphicColorTweener> processingScreenTweener;
    engine::Ref<OrvexGameUtils::UniversalText> title;
    engine::Ref<OrvexGameUtils::UniversalText> quantityLabel;
    engine::Ref<OrvexGameUtils::UniversalText> unitPriceLabel;
    engine::Ref<OrvexGameUtils::UniversalText> totalPriceLabel;
    engine::Ref<engine::Image> productImage;
    engine::Ref<engine::RectTransform> quantityBox;
    std::shared_ptr<const engine::AudioClip> souncInc;
    std::shared_ptr<const engine::AudioClip> soundDec;
    std::shared_ptr<const engine::AudioClip> soundSuccess;
    engine::Ref<UI::MessageBox> messageBox;
    std::string productId;
    int unitPrice = 500;
    Action onReturn;
    Action onUpdateCoins;
    ProcessPurchaseDelegate onProcessPurchase;

    // image may be null (the picture is then left empty).
    void CustomStart(OrvexGameUtils::AppState* parentState, const std::string& productId,
                     const std::string& titleStr, std::shared_ptr<const engine::Sprite> image, int unitPrice,
                     bool enableQuantity, ProcessPurchaseDelegate onProcessPurchase, Action onReturn,
                     Action onUpdateCoins);

    int quantity() const { return quantity_; }
    // In 64 bits: no quantity wraps it round to a small or negative sum.
    int64_t totalPrice() const { return int64_t(unitPrice) * quantity_; }
    // Purchase or Cancel was pressed and the screen has not returned yet.
    bool isBusy() const { return busy_; }

    // Button handlers.
    void QuantityInc();
    void QuantityDec();
    void OnPurchasePressed();
    void OnCancelPressed();
    void OnPurchaseCoinsPressed();
    void OnPurchaseCoinsCancelPressed();

    void SyncQuantity();
    void EnterMainScreen();
    void EnterCoinPurchaseScreen();
    void OnCoinPurchaseComplete();

    // Processing functions for the pages, so that each charges the price it showed and refuses an item that
    // is missing or is not the one the screen is buying. The item's price is its coinFinalPrice.
    static PurchaseResult PurchaseItemWithCoins(User* user, const ShopItemDefinition* item,
                                                const std::string& productId);
    // productId must be the power-up's name ("Power", "Speed", "Magnet", "Lock").
    static PurchaseResult PurchasePowerUp(User* user, PowerUpType type, const std::string& productId,
                                          int unitPrice, int quantity);
    // Whether one more unit could still be paid for and held: the total and the held count stay in int.
    static bool CanAddUnit(int64_t unitPrice, int64_t quantity, int64_t held);

protected:
    void OnStartState(OrvexGameUtils::AppState* parentState) override;
    void OnExitState() override;

    void EnterProcessingScreen();
    void StartProcessing();
    void OnPurchaseComplete(const PurchaseResult& result);
    void StopProcessing();
    void BeginReturn();
    void Return();

private:
    void SetPanels(bool main, bool buyCoins, bool processing);
    int HeldUnits() const;

    int quantity_ = 1;
    bool busy_ = false;
    bool returned_ = false;
    // The processing function's callback is honoured once per opening.
    int openingId_ = 0;
};

}  // namespace Stackfall
