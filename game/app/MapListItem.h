#pragma once

#include <string>

#include "engine/core/Cloneable.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "framework/ComponentBase.h"
#include "framework/tweening/UniversalText.h"
#include "game/data/MapDefinition.h"

namespace Stackfall::UI {

class MapListScreen;

// One row of the map list: the map's name and picture with its progress once unlocked, a lock before, and
// a frame around the map of the player's progress.
class MapListItem : public engine::Cloneable<MapListItem, OrvexGameUtils::ComponentBase> {
public:
    MapListItem() = default;
    // A copy keeps the layout references; its own button gets its own listener when it is initialised.
    MapListItem(const MapListItem& other);

    engine::Ref<MapListScreen> mapListScreen;
    MapDefinition* mapDef() const { return mapDef_; }
    engine::Ref<engine::GameObject> lockedBg;
    engine::Ref<engine::GameObject> unlockedBg;
    engine::Ref<engine::GameObject> selectionOverlay;
    engine::Ref<OrvexGameUtils::UniversalText> nameLabel;
    engine::Ref<OrvexGameUtils::UniversalText> lockedLabel;
    engine::Ref<OrvexGameUtils::UniversalText> progressLabel;
    engine::Ref<engine::Image> unlockedImage;
    // The row's background button, which calls OnBgPressed.
    engine::Ref<engine::Button> bgButton;

    void InitItem(MapListScreen* mapList, MapDefinition* map);
    void SyncState();
    void OnBgPressed();

protected:
    void OnInitComponent() override;
    void OnDestroyComponent() override;

private:
    MapDefinition* mapDef_ = nullptr;
    engine::EventToken clickToken_;
};

}  // namespace Stackfall::UI
