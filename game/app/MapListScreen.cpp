/*
 * Fills a scrolling list with one row per map and slides the panel in and out. Each start drops
 * dead rows, binds the remaining ones to the maps again and creates those still lacking. Leaving
 * by the back button or by picking a row first slides the panel away, and the follow-up runs only
 * when the slide is done.
 */
#include "game/app/MapListScreen.h"

#include "engine/core/GameObject.h"
#include "game/app/GameApp.h"
#include "game/app/MainMenu.h"
#include "game/app/MapListItem.h"

namespace Stackfall::UI {

MapListScreen::MapListScreen(const MapListScreen& other)
    : engine::Cloneable<MapListScreen, SimpleMainMenuScreen>(other),
      listRoot(other.listRoot),
      itemTemplate(other.itemTemplate),
      panelTweener(other.panelTweener),
      scrollRect(other.scrollRect),
      onReturn(other.onReturn) {}

void MapListScreen::CustomStart(OrvexGameUtils::AppState* parentState, Action returnAction, bool unused) {
    onReturn = std::move(returnAction);
    StartAsSubOrStandalone(this, parentState);
}

void MapListScreen::OnInitComponent() {
    SimpleMainMenuScreen::OnInitComponent();
    // The template only serves to be copied; left active it would appear as an additional row.
    if (itemTemplate) itemTemplate->gameObject()->SetActive(false);
}

void MapListScreen::OnStartState(OrvexGameUtils::AppState* parentState) {
    SimpleMainMenuScreen::OnStartState(parentState);
    // Has to come before BuildRows, which compares the number of entries with the number of maps:
    // a destroyed row still counted would leave a map without a row.
    std::erase_if(mapItems, [](const engine::Ref<MapListItem>& row) { return !row; });
    BuildRows();
    if (engine::ScrollRect* scroll = scrollRect.Get()) scroll->ScrollToTop();
    if (OrvexGameUtils::PanelTweener* tweener = panelTweener.Get()) {
        tweener->TweenFromTo({0.0f, -1.0f, 0.0f}, {0.0f, 0.0f, 0.0f});
    }
}

void MapListScreen::BuildRows() {
    GameApp* app = game();
    if (!app || !app->data) return;
    auto& maps = app->data->maps;
    MapListItem* rowTemplate = itemTemplate.Get();
    // Only the shortfall is created: three rows and five maps give two new rows. With three rows
    // and two maps, the third row is hidden below.
    while (rowTemplate && mapItems.size() < maps.size()) {
        auto* row = engine::Object::Instantiate(rowTemplate->gameObject(), listRoot.Get());
        mapItems.emplace_back(row->GetComponent<MapListItem>());
    }
    for (size_t i = 0; i < mapItems.size(); ++i) {
        MapListItem* row = mapItems[i].Get();
        if (!row) continue;
        if (i < maps.size()) {
            // The row keeps the address of this entry, so the entry must stay in place while the
            // row uses it.
            row->InitItem(this, &maps[i]);
        } else {
            row->gameObject()->SetActive(false);
        }
    }
}

void MapListScreen::SyncItems() {
    for (const auto& ref : mapItems) {
        if (MapListItem* row = ref.Get()) row->SyncState();
    }
}

void MapListScreen::OnExitState() {
    gameObject()->SetActive(false);
    SimpleMainMenuScreen::OnExitState();
}

void MapListScreen::SlideOut(const engine::Vector3& direction, Action then) {
    if (OrvexGameUtils::PanelTweener* tweener = panelTweener.Get()) {
        tweener->TweenTo(direction, std::move(then));
    } else if (then) {
        then();
    }
}

void MapListScreen::OnBackButtonPressed() {
    engine::Ref<MapListScreen> self(this);
    SlideOut({0.0f, -1.0f, 0.0f}, [self] {
        MapListScreen* screen = self.Get();
        if (!screen) return;
        if (screen->onReturn) {
            // Runs a copy, because the callback may open a screen that assigns onReturn anew,
            // which would destroy the function while it is still running.
            Action back = screen->onReturn;
            back();
        } else {
            screen->EndState();
        }
    });
}

void MapListScreen::OnItemSelected(MapListItem* item) {
    MapDefinition* map = item ? item->mapDef() : nullptr;
    GameApp* app = game();
    if (!map || !app) return;
    const User* user = app->user();
    // A locked map changes only the sound; the panel slides out and the map opens in both cases.
    if (!user || !map->IsUnlocked(user->level)) {
        app->PlayBlockedSound();
    } else {
        app->PlayConfirmSound();
    }
    SyncItems();
    // The slide may end later, so the menu is held by a Ref and looked up again then.
    engine::Ref<MainMenu> menu(mainMenu());
    SlideOut({0.0f, 1.0f, 0.0f}, [menu, map] {
        if (MainMenu* m = menu.Get()) m->EnterMapScreen(map);
    });
}

}  // namespace Stackfall::UI
