#pragma once

#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "game/data/PowerUpType.h"

namespace engine {
class GameObject;
}

namespace Stackfall {

class PowerUpItem;
class PowerUpShopScreen;

// The items page, portrait: the tab bar under the header, the selected power-up's picture with its name
// and description, and below the rows, one per power-up: its icon drawn from shapes, name, description,
// "x3" held and a coin button with the unit price. The page is built inactive, as a child of `parent`
// (the shop container's object).
//
// Stable scene paths below `parent`:
//   PowerUpShopScreen                                   the page; it slides in and out as a whole
//   PowerUpShopScreen/BackButton, .../CoinBar, .../PageBar/<tab>   see ShopScreenLayout
//   PowerUpShopScreen/Preview/Picture                   the selected power-up's picture
//   PowerUpShopScreen/Preview/Name                      its name
//   PowerUpShopScreen/Preview/DescBox/Desc              its description
//   PowerUpShopScreen/ScrollView/Content/<Type>Row      the rows: PowerRow, SpeedRow, MagnetRow, LockRow
//   <row>/Face                                          the row's background button (selects it)
//   <row>/Icon, <row>/Name, <row>/Desc                  icon, name, description
//   <row>/Quantity                                      units held, "x3"
//   <row>/CoinButton, <row>/CoinButton/Price            buy button and unit price, "200"
//   <row>/SelectionOverlay                              the mark on the selected row
class PowerUpShopScreenLayout {
public:
    static constexpr const char* PAGE = "PowerUpShopScreen";
    static constexpr const char* PICTURE = "Preview/Picture";
    static constexpr const char* NAME = "Preview/Name";
    static constexpr const char* DESC = "Preview/DescBox/Desc";
    static constexpr const char* ROWS = "ScrollView/Content";
    static constexpr const char* ROW_FACE = "Face";
    static constexpr const char* ROW_QUANTITY = "Quantity";
    static constexpr const char* ROW_COIN_BUTTON = "CoinButton";
    static constexpr const char* ROW_PRICE = "CoinButton/Price";
    static constexpr const char* ROW_SELECTION = "SelectionOverlay";

    // What one row sells and how it looks.
    struct RowDef {
        PowerUpType type = PowerUpType::Power;
        std::string displayName;
        std::string description;
        int unitPrice = 0;
        std::string iconId;  // "star", "play", "magnet" (drawn from shapes), "lock"
        engine::Color color;
    };

    // The rows the game sells: Power, Speed, Magnet at 200, Lock.
    static std::vector<RowDef> ShippedRows();
    // "<Type>Row"
    static std::string RowName(PowerUpType type);

    static PowerUpShopScreen* Build(engine::GameObject* parent);
    // The page with the given rows. A row whose unit price is 0 or less could be bought for nothing (or
    // pay the player); it is refused with std::invalid_argument naming the row and the field.
    static PowerUpShopScreen* Build(engine::GameObject* parent, const std::vector<RowDef>& rows);
};

}  // namespace Stackfall
