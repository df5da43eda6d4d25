#pragma once

namespace engine {
class GameObject;
}

namespace Stackfall {

class VirtualProductPurchaseScreen;

// The purchase confirmation over a darkened screen: a card with the item's picture, title, the quantity
// selector (- and +), the unit and total prices and the buy and cancel buttons; a buy-coins card shown
// instead when the coins do not suffice; a processing overlay; and the screen's own error dialog.
//
// Scene paths (below PATH):
//   Background                                           the veil; takes every press meant for the page below
//   MainScreen                                           the sliding confirmation panel
//   MainScreen/Card/TitleLabel                           the item's title
//   MainScreen/Card/ProductImage                         its picture
//   MainScreen/Card/QuantityBox                          shown for power-ups only
//   MainScreen/Card/QuantityBox/DecButton, .../IncButton the - and + buttons
//   MainScreen/Card/QuantityBox/QuantityLabel            the quantity, "3"
//   MainScreen/Card/UnitPrice/UnitPriceLabel             the unit price, "200"
//   MainScreen/Card/TotalPrice/TotalPriceLabel           the total, "600"
//   MainScreen/Card/PurchaseButton, MainScreen/Card/CancelButton
//   BuyCoinsScreen                                       the too-few-coins panel
//   BuyCoinsScreen/Card/MessageLabel                     "Not enough coins!"
//   BuyCoinsScreen/Card/GetCoinsButton                   opens the free-coin screen
//   BuyCoinsScreen/Card/BackButton                       back to the confirmation
//   ProcessingScreen                                     the overlay while the purchase runs
//   ProcessingScreen/Background                          its fading veil
//   ProcessingScreen/Label                               "PROCESSING..."
//   MessageBox                                           the error dialog (MessageBoxLayout's paths below it)
class PurchaseScreenLayout {
public:
    static constexpr const char* PATH = "GameRoot/UI/PurchaseScreen";
    static constexpr const char* BACKGROUND = "Background";
    static constexpr const char* MAIN_SCREEN = "MainScreen";
    static constexpr const char* TITLE_LABEL = "MainScreen/Card/TitleLabel";
    static constexpr const char* PRODUCT_IMAGE = "MainScreen/Card/ProductImage";
    static constexpr const char* QUANTITY_BOX = "MainScreen/Card/QuantityBox";
    static constexpr const char* DEC_BUTTON = "MainScreen/Card/QuantityBox/DecButton";
    static constexpr const char* INC_BUTTON = "MainScreen/Card/QuantityBox/IncButton";
    static constexpr const char* QUANTITY_LABEL = "MainScreen/Card/QuantityBox/QuantityLabel";
    static constexpr const char* UNIT_PRICE_LABEL = "MainScreen/Card/UnitPrice/UnitPriceLabel";
    static constexpr const char* TOTAL_PRICE_LABEL = "MainScreen/Card/TotalPrice/TotalPriceLabel";
    static constexpr const char* PURCHASE_BUTTON = "MainScreen/Card/PurchaseButton";
    static constexpr const char* CANCEL_BUTTON = "MainScreen/Card/CancelButton";
    static constexpr const char* BUY_COINS_SCREEN = "BuyCoinsScreen";
    static constexpr const char* BUY_COINS_MESSAGE = "BuyCoinsScreen/Card/MessageLabel";
    static constexpr const char* GET_COINS_BUTTON = "BuyCoinsScreen/Card/GetCoinsButton";
    static constexpr const char* BUY_COINS_BACK_BUTTON = "BuyCoinsScreen/Card/BackButton";
    static constexpr const char* PROCESSING_SCREEN = "ProcessingScreen";
    static constexpr const char* PROCESSING_LABEL = "ProcessingScreen/Label";
    static constexpr const char* MESSAGE_BOX = "MessageBox";

    // The screen's object, named "PurchaseScreen", inactive, directly below the canvas.
    static VirtualProductPurchaseScreen* Build(engine::GameObject* canvas);
};

}  // namespace Stackfall
