#pragma once

#include "engine/core/Cloneable.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/ComponentBase.h"
#include "game/data/MapDefinition.h"

namespace Stackfall::UI {

class MapUI;

// One level button on a map picture: completed, current or locked by the player's progress.
class MapLevelMarker : public engine::Cloneable<MapLevelMarker, OrvexGameUtils::ComponentBase> {
public:
    using LevelDescription = MapDefinition::LevelDescription;

    MapLevelMarker() = default;
    // A copy keeps the editor settings; its own button gets its own listener when it is initialised.
    MapLevelMarker(const MapLevelMarker& other);

    int mapLevelId = 0;
    int globalLevelId = 0;
    bool hideIdWhenLocked = true;
    engine::Ref<engine::Text> idLabel;
    engine::Ref<engine::Button> button;
    engine::Ref<engine::GameObject> bgCompleted;
    engine::Ref<engine::GameObject> bgCurrent;
    engine::Ref<engine::GameObject> bgLocked;

    bool isLocked() const { return isLocked_; }
    MapUI* map() const;
    LevelDescription* levelDesc() const { return levelDesc_; }

    // Without a description the marker has no level: it is logged and hidden.
    void InitMarker(MapUI* owner, LevelDescription* desc);
    void SetUserProgress(int progress);
    void OnButtonClick();

protected:
    void OnInitComponent() override;
    void OnDestroyComponent() override;

private:
    bool isLocked_ = false;
    engine::Ref<MapUI> map_;
    LevelDescription* levelDesc_ = nullptr;
    engine::EventToken clickToken_;
    engine::Ref<engine::Button> subscribedButton_;
};

}  // namespace Stackfall::UI
