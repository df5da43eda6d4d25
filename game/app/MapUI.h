#pragma once

#include <vector>

#include "engine/core/Cloneable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "framework/ComponentBase.h"
#include "game/data/MapDefinition.h"

namespace Stackfall {
class GameApp;
}

namespace Stackfall::UI {

class MapLevelMarker;
class MapScreen;

// The root of one map's picture: gives each of its level markers the map's level in marker order and
// shows the player's progress on them, with the highlight on the current level.
class MapUI : public engine::Cloneable<MapUI, OrvexGameUtils::ComponentBase> {
public:
    MapDefinition* mapDefinition() const { return mapDefinition_; }
    engine::Ref<GameApp> game;
    engine::Ref<MapScreen> mapScreen;
    std::vector<engine::Ref<MapLevelMarker>> levelMarkers;
    engine::Ref<engine::GameObject> curLevelHighlight;

    void InitMap(MapScreen* screen, MapDefinition* mapDef);
    void UpdateProgress();
    void OnMarkerClick(MapLevelMarker* marker);

private:
    void CollectMarkers();

    MapDefinition* mapDefinition_ = nullptr;
};

}  // namespace Stackfall::UI
