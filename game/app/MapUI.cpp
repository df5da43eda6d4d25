/*
 * Connects the markers of a map picture with the map's levels and places the highlight. InitMap
 * must run first, since it sets the game and map that the rest reads; UpdateProgress can then be
 * repeated for a changed user level.
 */
#include "game/app/MapUI.h"

#include <algorithm>

#include "game/app/GameApp.h"
#include "game/app/MapLevelMarker.h"
#include "game/app/MapScreen.h"

namespace Stackfall::UI {

void MapUI::InitMap(MapScreen* screen, MapDefinition* mapDef) {
    mapScreen = screen;
    mapDefinition_ = mapDef;
    game = screen ? screen->game() : nullptr;
    CollectMarkers();
    UpdateProgress();
}

void MapUI::CollectMarkers() {
    std::vector<MapLevelMarker*> found = GetComponentsInChildren<MapLevelMarker>(false);
    // mapLevelId only sets the order: markers with ids 2, 5 and 9 get the level descriptions 0, 1
    // and 2. Equal ids keep the order in which they were found.
    std::stable_sort(found.begin(), found.end(), [](const MapLevelMarker* a, const MapLevelMarker* b) {
        return a->mapLevelId < b->mapLevelId;
    });
    levelMarkers.clear();
    for (size_t i = 0; i < found.size(); ++i) {
        MapLevelMarker* marker = found[i];
        levelMarkers.emplace_back(marker);
        MapDefinition::LevelDescription* desc =
            mapDefinition_ ? mapDefinition_->GetLevelDesc(static_cast<int>(i)) : nullptr;
        marker->InitComponent();
        marker->InitMarker(this, desc);
    }
}

void MapUI::UpdateProgress() {
    GameApp* app = game.Get();
    User* user = app ? app->user() : nullptr;
    if (!user) return;
    MapLevelMarker* current = nullptr;
    for (const auto& ref : levelMarkers) {
        MapLevelMarker* marker = ref.Get();
        if (!marker) continue;
        marker->SetUserProgress(user->level);
        // A marker without a description still has a globalLevelId, 0 by default, which could
        // match a new player's level; hence the check.
        if (!current && marker->levelDesc() && marker->globalLevelId == user->level) current = marker;
    }
    engine::GameObject* highlight = curLevelHighlight.Get();
    if (!highlight) return;
    // No marker matches when the player's level lies on another map, and the highlight is then
    // hidden.
    highlight->SetActive(current != nullptr);
    if (!current) return;
    highlight->transform()->SetParent(current->transform(), false);
    highlight->transform()->SetPosition(current->transform()->position());
}

void MapUI::OnMarkerClick(MapLevelMarker* marker) {
    if (!marker || !marker->levelDesc()) return;
    if (MapScreen* screen = mapScreen.Get()) screen->OnMarkerClick(marker);
}

}  // namespace Stackfall::UI
