#pragma once

#include <string>

#include "engine/math/Vector2.h"

namespace engine {
class Button;
class GameObject;
class Image;
}  // namespace engine

namespace OrvexGameUtils {
class UniversalText;
}

namespace Stackfall {

class GameDatabase;

// The shop's card in one place, for skins and skin packs alike: a rounded tile pressed as a whole, the
// item's icon (large alone, small above a button), one of three purchase buttons (coins with the price,
// videos with their progress "0/3", the pack), a "-20%" badge on a corner, a name strip and the mark on
// the item in use. The builder makes the parts with every optional part hidden; the card's component
// takes the parts it needs and shows them.
//
// Scene paths below the card (`<card>` is the name given):
//   <card>/Face                                       the background button
//   <card>/BigIcon, <card>/SmallIcon                  the icons
//   <card>/CoinButton, <card>/CoinButton/Price         coin button and its price
//   <card>/VideoButton, <card>/VideoButton/Progress    video button and "watched/needed"
//   <card>/PackButton                                 the button leading to the item's pack
//   <card>/DiscountBadge, <card>/DiscountBadge/Label  "-20%"
//   <card>/Name                                       the item's name (packs)
//   <card>/WornMark                                   the mark on the item in use
class ShopCardLayout {
public:
    static constexpr float WIDTH = 300.0f;
    static constexpr float HEIGHT = 380.0f;

    struct Def {
        std::string name = "Card";
        engine::GameObject* parent = nullptr;
        engine::Vector2 position = {0.0f, 0.0f};
        engine::Vector2 size = {WIDTH, HEIGHT};
        bool withPackButton = true;
        bool withName = false;
    };

    struct Parts {
        engine::GameObject* root = nullptr;
        engine::Button* bgButton = nullptr;
        engine::Image* bigIcon = nullptr;
        engine::Image* smallIcon = nullptr;
        engine::GameObject* coinButton = nullptr;
        engine::Button* coinButtonPress = nullptr;
        OrvexGameUtils::UniversalText* coinPriceLabel = nullptr;
        engine::GameObject* videoButton = nullptr;
        engine::Button* videoButtonPress = nullptr;
        OrvexGameUtils::UniversalText* adPriceLabel = nullptr;
        engine::GameObject* packButton = nullptr;  // null unless withPackButton
        engine::Button* packButtonPress = nullptr;
        engine::GameObject* discountBox = nullptr;
        OrvexGameUtils::UniversalText* discountLabel = nullptr;
        OrvexGameUtils::UniversalText* nameLabel = nullptr;  // null unless withName
        engine::GameObject* selectionOverlay = nullptr;
    };

    static Parts Build(const Def& def);

    // Hands a card component (skin or pack) the parts both kinds of card use; the caller adds its own.
    template <class Card>
    static void GiveCommonParts(Card* card, const Parts& parts) {
        card->bgButton = parts.bgButton;
        card->bigSkinImage = parts.bigIcon;
        card->smallSkinImage = parts.smallIcon;
        card->coinPriceButton = parts.coinButton;
        card->coinButton = parts.coinButtonPress;
        card->coinPriceLabel = parts.coinPriceLabel;
        card->adPriceButton = parts.videoButton;
        card->videoAdButton = parts.videoButtonPress;
        card->adPriceLabel = parts.adPriceLabel;
        card->discountBox = parts.discountBox;
        card->discountLabel = parts.discountLabel;
        card->selectionOverlay = parts.selectionOverlay;
    }

    // Registers every skin's and pack's shop icon under the path its record names, drawn from the skin's
    // own colours (a round head for runners, a helmet for knights, a box for robots; a pack takes its
    // first skin's), as MapPictureTemplate publishes the maps' pictures.
    static void PublishIcons(const GameDatabase& database);
};

}  // namespace Stackfall
