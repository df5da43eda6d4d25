/*
 * Builds the map list as an inactive full-size object with one sliding panel inside, and returns
 * its MapListScreen. Title, back button and scroll view are children of the panel, not of the
 * screen object, so they move together when the panel slides. The component gets the tweener, the
 * scroll view, the root for the rows and a row template; no map rows are filled in here.
 */
#include "content/scenes/MapListScreenLayout.h"

#include "content/scenes/ButtonWiring.h"
#include "content/templates/MapListRowTemplate.h"
#include "content/templates/UiKit.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "framework/tweening/PanelTweener.h"
#include "game/app/MapListItem.h"
#include "game/app/MapListScreen.h"
#include "game/app/VerticalStackLayout.h"

namespace Stackfall {
namespace {

using Palette = UiKit::Palette;
using UI::MapListScreen;

constexpr float SLIDE_SECONDS = 0.35f;

}  // namespace

MapListScreen* MapListScreenLayout::Build(engine::GameObject* parent) {
    engine::GameObject* go = UiKit::Fill("MapListScreen", parent);
    go->SetActive(false);
    auto* screen = go->AddComponent<MapListScreen>();

    engine::GameObject* panel = UiKit::Fill("Panel", go);
    auto* tweener = panel->AddComponent<OrvexGameUtils::PanelTweener>();
    // Menus slide on real time, also when a frozen match is left.
    tweener->fixedUpdate = false;
    tweener->useUnscaledDeltaTime = true;
    tweener->duration = SLIDE_SECONDS;
    tweener->mode = OrvexGameUtils::Tweening::TweeningMode::SlowStop;
    screen->panelTweener = tweener;

    UiKit::Headline("Title", panel, "MAPS", 120, {0.0f, 800.0f}, {700.0f, 170.0f});
    engine::Button* back = UiKit::RoundButton("BackButton", panel, "back", "", {-440.0f, 810.0f}, 130.0f,
                                              Palette::PINK, Palette::PINK_LIP);
    ButtonWiring::OnClick(back, screen, &MapListScreen::OnBackButtonPressed);

    // Centred at -90 and 1560 high, the view reaches from -870 up to 690, which stays clear of the
    // title, whose lower edge is at 800 - 85 = 715.
    engine::GameObject* view = UiKit::Element("ScrollView", panel, {0.0f, -90.0f}, {1000.0f, 1560.0f});
    auto* scroll = view->AddComponent<engine::ScrollRect>();
    // The content hangs from the middle of the view's top edge and starts with no height, since
    // the number of rows is not known here.
    engine::GameObject* content =
        UiKit::Anchored("Content", view, {0.5f, 1.0f}, {0.0f, 0.0f}, {1000.0f, 0.0f});
    content->AddComponent<UI::VerticalStackLayout>();
    scroll->content = UiKit::RectOf(content);
    screen->scrollRect = scroll;
    screen->listRoot = content->transform();
    // The template is built into the same object that listRoot points to, so code that walks or
    // clears the rows has to reckon with it.
    screen->itemTemplate = MapListRowTemplate::Build(content);
    return screen;
}

}  // namespace Stackfall
