/*
 * Builds the map screen under the menu's object and returns its MapScreen component, with the
 * object left inactive. The top bar is anchored to the upper edge and the bottom bar to the lower
 * one, so both keep their distance from the edges when the screen's height changes, while the map
 * root sits near the middle. The buttons call straight into the component, which must therefore
 * exist before they are wired. The object names used here form the scene paths in the header, so a
 * rename has to be made in both places.
 */
#include "content/scenes/MapScreenLayout.h"

#include "content/scenes/ButtonWiring.h"
#include "content/scenes/ShopScreenLayout.h"
#include "content/templates/MapPictureTemplate.h"
#include "content/templates/UiKit.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "game/app/MapScreen.h"

namespace Stackfall {
namespace {

using Palette = UiKit::Palette;
using UI::MapScreen;

constexpr float BAR_BUTTON = 140.0f;

// Fixes the size and height shared by the bottom bar's buttons, so callers differ in position,
// icon, caption and colours alone.
engine::Button* BarButton(engine::GameObject* bar, const char* name, const char* icon, const char* caption,
                          float x, const engine::Color& face, const engine::Color& lip) {
    return UiKit::RoundButton(name, bar, icon, caption, {x, 26.0f}, BAR_BUTTON, face, lip);
}

}  // namespace

MapScreen* MapScreenLayout::Build(engine::GameObject* parent) {
    engine::GameObject* go = UiKit::Fill("MapScreen", parent);
    go->SetActive(false);
    auto* screen = go->AddComponent<MapScreen>();

    // The bar is 1040 wide, so its half is 520. A button 130 wide at 440 ends at 505, which leaves
    // 15 to the bar's side.
    engine::GameObject* top = UiKit::Anchored("TopBar", go, {0.5f, 1.0f}, {0.0f, -30.0f}, {1040.0f, 160.0f});
    engine::Button* back = UiKit::RoundButton("BackButton", top, "back", "", {-440.0f, 0.0f}, 130.0f,
                                              Palette::PINK, Palette::PINK_LIP);
    ButtonWiring::OnClick(back, screen, &MapScreen::GoBack);
    engine::Button* settings = UiKit::RoundButton("SettingsButton", top, "gear", "", {440.0f, 0.0f}, 130.0f,
                                                  Palette::BLUE, Palette::BLUE_LIP);
    ButtonWiring::OnClick(settings, screen, &MapScreen::EnterSettings);
    ShopScreenLayout::BuildCoinCounter(top, {0.5f, 0.5f}, {0.0f, 0.0f});

    // An empty holder in the size of a map picture; the component gets its transform to place the
    // picture under.
    engine::GameObject* mapRoot = UiKit::Element("MapRoot", go, {0.0f, 40.0f}, MapPictureTemplate::SIZE);
    screen->mapRoot = mapRoot->transform();

    engine::GameObject* bar =
        UiKit::Anchored("BottomBar", go, {0.5f, 0.0f}, {0.0f, 30.0f}, {1040.0f, 250.0f});
    // The panel is the bar's first child, so the buttons added later draw over it, and it takes no
    // presses itself.
    UiKit::Card(UiKit::Fill("Panel", bar), {1.0f, 1.0f, 1.0f, 0.22f}, {0.0f, 0.0f, 0.0f, 0.12f}, 60.0f, 10.0f)
        ->raycastTarget = false;
    // The five centres run from -400 to 400 in steps of 200. With buttons 140 wide that leaves
    // gaps of 60 between them and 50 at both ends of the bar.
    engine::Button* maps =
        BarButton(bar, "MapListButton", "list", "MAPS", -400.0f, Palette::ORANGE, Palette::ORANGE_LIP);
    ButtonWiring::OnClick(maps, screen, &MapScreen::EnterMapList);
    engine::Button* ranking =
        BarButton(bar, "RankingButton", "star", "RANKING", -200.0f, Palette::GOLD, Palette::GOLD_LIP);
    ButtonWiring::OnClick(ranking, screen, &MapScreen::EnterRankingScreen);
    engine::Button* shop =
        BarButton(bar, "ShopButton", "coin", "SHOP", 0.0f, Palette::GREEN, Palette::GREEN_LIP);
    ButtonWiring::OnClick(shop, screen, &MapScreen::EnterShopScreen);
    engine::Button* skins =
        BarButton(bar, "SkinButton", "heart", "SKINS", 200.0f, Palette::BLUE, Palette::BLUE_LIP);
    ButtonWiring::OnClick(skins, screen, &MapScreen::EnterSkinScreen);
    engine::Button* gift =
        BarButton(bar, "GiftButton", "gift", "DAILY", 400.0f, Palette::PINK, Palette::PINK_LIP);
    ButtonWiring::OnClick(gift, screen, &MapScreen::EnterGiftScreen);
    // On the button's top right, ringed in white so it reads on the pink face.
    engine::GameObject* dot =
        UiKit::Element("NotificationDot", gift->gameObject(), {50.0f, 50.0f}, {52.0f, 52.0f});
    UiKit::Circle(dot, Palette::WHITE)->raycastTarget = false;
    // A circle of 40 inside one of 52 leaves a white ring 6 wide. It is a child of the dot, so
    // switching the dot off hides both.
    UiKit::Circle(UiKit::Element("Fill", dot, {0.0f, 0.0f}, {40.0f, 40.0f}), Palette::NOTIFY)->raycastTarget = false;
    // The component gets the outer object to show or hide; the dot is left active here.
    screen->dailyCheckInNotificationDot = dot;
    return screen;
}

}  // namespace Stackfall
