/*
 * Shows the picture of one map and leads from it to levels and the other menu screens. On start it
 * settles which map to show, replaces the previous picture with a new copy of the map's prefab and
 * hands that copy to its MapUI. Marker clicks come back through MapUI to OnMarkerClick, which
 * starts the level. The other buttons play a sound and ask the main menu to switch screens.
 */
#include "game/app/MapScreen.h"

#include "engine/services/Resources.h"
#include "engine/ui/RectTransform.h"
#include "game/app/GameApp.h"
#include "game/app/MainMenu.h"
#include "game/app/MapLevelMarker.h"
#include "game/app/MapUI.h"
#include "game/data/GameConstants.h"

namespace Stackfall::UI {
namespace {

// One active day is enough to light the notification dot.
bool AnyDailyRewardActive(const User& user) {
    for (int day = 0; day < GameConstants::DailyCheckInDays; ++day)
        if (user.IsDailyRewardActive(day)) return true;
    return false;
}

}  // namespace

void MapScreen::CustomStart(OrvexGameUtils::AppState* parentState, MapDefinition* mapDef) {
    curMapDef = mapDef;
    StartAsSubOrStandalone(this, parentState);
}

void MapScreen::OnStartState(OrvexGameUtils::AppState* parentState) {
    SimpleMainMenuScreen::OnStartState(parentState);
    GameApp* app = game();
    User* user = app ? app->user() : nullptr;
    // A map chosen by the caller wins; only a null one is replaced by the map for the user's
    // level. Without app data or a user it stays null and no picture is shown.
    if (!curMapDef && app && app->data && user)
        curMapDef = app->data->GetMapDefinitionForProgress(user->level);
    ShowMapPicture();
    if (engine::GameObject* dot = dailyCheckInNotificationDot.Get(); dot && user) dot->SetActive(AnyDailyRewardActive(*user));
}

void MapScreen::ShowMapPicture() {
    engine::Transform* root = mapRoot.Get();
    if (root) {
        // Every earlier picture goes, also one still waiting for its deferred destruction (a screen
        // restarted twice in one frame), and it stops showing at once.
        for (MapUI* old : root->gameObject()->GetComponentsInChildren<MapUI>(true)) {
            old->gameObject()->SetActive(false);
            engine::Object::Destroy(old->gameObject());
        }
    }
    // Cleared before the early return below, so that it never refers to a picture just removed
    // when the new one cannot be loaded.
    levelMap = nullptr;
    const engine::GameObject* mapTemplate =
        curMapDef ? engine::Resources::Load(curMapDef->mapPrefab) : nullptr;
    if (!mapTemplate) return;
    engine::GameObject* copy = engine::Object::Instantiate(mapTemplate, root);
    // Templates wait inactive; the copy is the live picture.
    copy->SetActive(true);
    if (auto* rect = dynamic_cast<engine::RectTransform*>(copy->transform()))
        rect->SetAnchoredPosition({0.0f, 0.0f});
    MapUI* map = copy->GetComponent<MapUI>();
    levelMap = map;
    // Comes after the copy was activated, because MapUI collects only active markers.
    if (map) map->InitMap(this, curMapDef);
}

// A marker without a level is ignored silently, while a locked one answers with the blocked sound
// and starts nothing.
void MapScreen::OnMarkerClick(MapLevelMarker* marker) {
    if (!marker || !marker->levelDesc()) return;
    GameApp* app = game();
    if (!app) return;
    if (marker->isLocked()) {
        app->PlayBlockedSound();
        return;
    }
    app->PlayConfirmSound();
    app->StartLevel(this, marker->levelDesc());
}

void MapScreen::GoBack() {
    if (GameApp* app = game()) app->PlayCancelSound();
    if (MainMenu* menu = mainMenu()) menu->EnterTitleScreen();
}

void MapScreen::EnterMapList() {
    if (GameApp* app = game()) app->PlayConfirmSound();
    if (MainMenu* menu = mainMenu()) menu->EnterMapList();
}

void MapScreen::EnterGiftScreen() {
    if (GameApp* app = game()) app->PlayConfirmSound();
    if (MainMenu* menu = mainMenu()) menu->EnterGiftScreen();
}

void MapScreen::EnterShopScreen() {
    if (GameApp* app = game()) app->PlayConfirmSound();
    // The return action names no map, so coming back from the shop shows the map of the player's
    // progress, even if another one was open here.
    if (MainMenu* menu = mainMenu()) menu->EnterShop(menu->EnterMapScreenAction());
}

void MapScreen::EnterSkinScreen() {
    if (GameApp* app = game()) app->PlayConfirmSound();
    if (MainMenu* menu = mainMenu()) menu->EnterEditScreen(menu->EnterMapScreenAction());
}

void MapScreen::EnterRankingScreen() {
    if (GameApp* app = game()) app->PlayConfirmSound();
    if (MainMenu* menu = mainMenu()) menu->EnterRankingScreen();
}

void MapScreen::EnterSettings() {
    if (GameApp* app = game()) app->PlayConfirmSound();
    MainMenu* menu = mainMenu();
    if (!menu) return;
    engine::Ref<MapScreen> self(this);
    // The second callback runs this method again, so settings reopen with both callbacks built
    // anew and the confirm sound played again. It does nothing once this screen is gone.
    menu->EnterSettings(menu->EnterMapScreenAction(), [self] {
        if (MapScreen* s = self.Get()) s->EnterSettings();
    });
}

}  // namespace Stackfall::UI
