#pragma once

#include "engine/core/Cloneable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/app/SimpleMainMenuScreen.h"
#include "game/data/MapDefinition.h"

namespace Stackfall::UI {

class MapLevelMarker;
class MapUI;

// One map of levels as a picture with its level markers; an unlocked marker starts its level. Opened
// without a map it shows the map of the player's progress.
class MapScreen : public engine::Cloneable<MapScreen, SimpleMainMenuScreen> {
public:
    MapDefinition* curMapDef = nullptr;
    engine::Ref<engine::Transform> mapRoot;
    engine::Ref<engine::GameObject> dailyCheckInNotificationDot;
    engine::Ref<MapUI> levelMap;

    void CustomStart(OrvexGameUtils::AppState* parentState, MapDefinition* mapDef);
    void OnMarkerClick(MapLevelMarker* marker);
    void GoBack();
    void EnterMapList();
    void EnterGiftScreen();
    void EnterShopScreen();
    void EnterSkinScreen();
    void EnterRankingScreen();
    void EnterSettings();

protected:
    void OnStartState(OrvexGameUtils::AppState* parentState) override;

private:
    void ShowMapPicture();
};

}  // namespace Stackfall::UI
