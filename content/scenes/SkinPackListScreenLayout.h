#pragma once

namespace engine {
class GameObject;
}

namespace Stackfall {

class SkinPackListScreen;

// The pack page, portrait: the tab bar (list section) or a bar with a labelled back button (content
// section) under the header, the selected pack's picture with its name and description, and below either
// the scrolling list of pack cards or the grid of the pack's skins with the button that buys the pack.
// The page is built inactive, as a child of `parent` (the shop container's object).
//
// Stable scene paths below `parent`:
//   SkinPackListScreen                                   the page; it slides in and out as a whole
//   SkinPackListScreen/BackButton, .../CoinBar, .../PageBar/<tab>   see ShopScreenLayout
//   SkinPackListScreen/Preview/Picture                   the pack's picture
//   SkinPackListScreen/Preview/Name                      pack name
//   SkinPackListScreen/Preview/DescBox/Desc              description
//   SkinPackListScreen/ListSection/ScrollView/Content/SkinPackItem-<productName>   the cards (see
//       ShopCardLayout for the paths inside a card)
//   SkinPackListScreen/ContentBar/BackButton             back from the contents
//   SkinPackListScreen/ContentBar/BackButton/Label       "Packages", "Skins"
//   SkinPackListScreen/ContentSection/ScrollView/Content/SkinPackContentItem   the tiles (pooled)
//   SkinPackListScreen/ContentSection/PurchaseButton     buys the pack shown
//   SkinPackListScreen/ContentSection/PurchaseButton/Price   its price, "2,250"
class SkinPackListScreenLayout {
public:
    static constexpr const char* PAGE = "SkinPackListScreen";
    static constexpr const char* PICTURE = "Preview/Picture";
    static constexpr const char* NAME = "Preview/Name";
    static constexpr const char* DESC = "Preview/DescBox/Desc";
    static constexpr const char* CARDS = "ListSection/ScrollView/Content";
    static constexpr const char* CARD_PREFIX = "SkinPackItem-";
    static constexpr const char* CONTENT_BACK = "ContentBar/BackButton";
    static constexpr const char* CONTENT_BACK_LABEL = "ContentBar/BackButton/Label";
    static constexpr const char* TILES = "ContentSection/ScrollView/Content";
    static constexpr const char* TILE = "SkinPackContentItem";
    static constexpr const char* PURCHASE_BUTTON = "ContentSection/PurchaseButton";
    static constexpr const char* PURCHASE_PRICE = "ContentSection/PurchaseButton/Price";

    static SkinPackListScreen* Build(engine::GameObject* parent);
};

}  // namespace Stackfall
