/*
 * Assembles the free-coin screen under the given canvas and hands the finished parts to its
 * CoinShopScreen component. Build makes the veil first, then the back button, counter and card,
 * and the coin fountain last, since later siblings draw over earlier ones. Presses reach the
 * component through ButtonWiring, while the video button, count-down label and fountain are given
 * to it as fields for it to drive.
 */
#include "content/scenes/CoinShopScreenLayout.h"

#include <string>

#include "content/scenes/ButtonWiring.h"
#include "content/scenes/MatchScreenParts.h"
#include "content/scenes/ShopScreenLayout.h"
#include "content/templates/CoinFountainTemplate.h"
#include "content/templates/UiKit.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/tweening/UniversalText.h"
#include "game/data/GameConstants.h"
#include "game/level/CoinFountain.h"
#include "game/shop/CoinBar.h"
#include "game/shop/CoinShopScreen.h"

namespace Stackfall {
namespace {

using engine::GameObject;
using Palette = UiKit::Palette;

constexpr engine::Vector2 CARD_SIZE = {900.0f, 1100.0f};

// A heap of coins under a soft glow: what the video pays.
void CoinHeap(GameObject* card) {
    GameObject* heap = UiKit::Element("CoinHeap", card, {0.0f, 150.0f}, {600.0f, 380.0f});
    UiKit::Circle(UiKit::Element("Glow", heap, {0.0f, 10.0f}, {440.0f, 440.0f}), {1.0f, 0.86f, 0.35f, 0.35f})
        ->raycastTarget = false;
    // Drawn in order of creation: the two lower coins at the back, then the upper pair, and the
    // largest, 230 across, in front of them all.
    ShopScreenLayout::CoinPicture("Coin0", heap, {-150.0f, -70.0f}, 170.0f);
    ShopScreenLayout::CoinPicture("Coin1", heap, {150.0f, -70.0f}, 170.0f);
    ShopScreenLayout::CoinPicture("Coin2", heap, {-70.0f, 40.0f}, 180.0f);
    ShopScreenLayout::CoinPicture("Coin3", heap, {80.0f, 50.0f}, 180.0f);
    ShopScreenLayout::CoinPicture("Coin4", heap, {0.0f, -40.0f}, 230.0f);
}

}  // namespace

CoinShopScreen* CoinShopScreenLayout::Build(GameObject* canvas) {
    GameObject* go = MatchScreenParts::Screen("CoinShopScreen", canvas);
    // A veil that takes every press, so nothing below reacts while the screen shows.
    MatchScreenParts::Veil(go, 0.7f);
    auto* screen = go->AddComponent<CoinShopScreen>();
    screen->rewardClaimSound = MatchScreenParts::Jingle("FreeCoins", {12, 16, 19, 24, 28, 31}, 0.07f, 0.35f);

    ButtonWiring::OnClick(ShopScreenLayout::BuildBackButton(go), screen, &CoinShopScreen::OnReturnPressed);
    // Here the bar only counts: the screen it would open is this one.
    UI::CoinBar* coins = ShopScreenLayout::BuildCoinCounter(go, {1.0f, 1.0f}, {-230.0f, -110.0f});

    GameObject* card = UiKit::Element("Card", go, {0.0f, -40.0f}, CARD_SIZE);
    UiKit::Card(card, Palette::CARD, Palette::CARD_SHADE, 60.0f, 16.0f)->raycastTarget = false;
    // Centred on the card's top edge, 1100 / 2 = 550 above its middle, so half of the ribbon's 140
    // stands out above the card. The title is a sibling added after it, which draws it on top and
    // keeps its path at Card/Title.
    GameObject* ribbon = UiKit::Element("Ribbon", card, {0.0f, CARD_SIZE.y * 0.5f}, {620.0f, 140.0f});
    UiKit::Card(ribbon, Palette::PINK, Palette::PINK_LIP, 70.0f, 12.0f)->raycastTarget = false;
    UiKit::Label("Title", card, "FREE COINS", 76, Palette::WHITE, {0.0f, CARD_SIZE.y * 0.5f + 4.0f},
                 {620.0f, 140.0f});
    CoinHeap(card);
    // Formatted from the constant, so the card follows a change of the reward without an edit
    // here.
    UiKit::Label("Reward", card, "+" + UI::CoinBar::FormatCoins(GameConstants::rewardedVideoCoins), 120,
                 Palette::GOLD_LIP, {0.0f, -150.0f}, {800.0f, 150.0f});
    UiKit::Label("Hint", card, "Watch a video once a day", 44, Palette::INK_SOFT, {0.0f, -250.0f}, {800.0f, 70.0f});

    engine::Button* video = MatchScreenParts::VideoButton("VideoButton", card, "FREE", {0.0f, -390.0f},
                                                          {560.0f, 170.0f}, Palette::GREEN, Palette::GREEN_LIP, 72);
    ButtonWiring::OnClick(video, screen, &CoinShopScreen::OnVideoAdPressed);
    screen->videoAdButton = video->gameObject();
    // Shares the video button's place at y -390, so only one of the two may show at a time; the
    // label therefore starts hidden.
    engine::Text* line = UiKit::Label("Countdown", card, "", 54, Palette::BLUE_LIP, {0.0f, -390.0f}, {820.0f, 140.0f});
    auto* label = line->gameObject()->AddComponent<OrvexGameUtils::UniversalText>();
    label->plainText = line;
    screen->videoAdCountdownLabel = label;
    line->gameObject()->SetActive(false);

    // Last, so its coins fly over the card into the counter.
    engine::Transform* target = coins->transform()->Find("CoinIcon");
    // The coins fly from the video button to the counter's icon. That icon is looked up by name,
    // so the child built by BuildCoinCounter has to keep the name CoinIcon.
    CoinFountain* fountain = CoinFountainTemplate::Build(go, video->transform(), target);
    fountain->travelTime = 0.9f;
    fountain->coinsPerSprite = 25;
    fountain->limitTotalTime = true;
    fountain->maxTotalTime = 2.5f;
    screen->coinFountain = fountain;
    return screen;
}

}  // namespace Stackfall
