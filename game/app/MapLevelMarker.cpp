/*
 * Binds one marker on a map picture to a level and turns the player's progress into its look.
 * MapUI calls InitMarker first, which stores the level's global id and subscribes to the button,
 * and then SetUserProgress, which compares against that id. A click goes back to the owning MapUI,
 * which decides what to do with it.
 */
#include "game/app/MapLevelMarker.h"

#include "engine/core/Log.h"
#include "framework/GameObjectUtils.h"
#include "game/app/MapUI.h"

namespace Stackfall::UI {

using OrvexGameUtils::GameObjectUtils;

MapLevelMarker::MapLevelMarker(const MapLevelMarker& other)
    : engine::Cloneable<MapLevelMarker, OrvexGameUtils::ComponentBase>(other),
      mapLevelId(other.mapLevelId),
      globalLevelId(other.globalLevelId),
      hideIdWhenLocked(other.hideIdWhenLocked),
      idLabel(other.idLabel),
      button(other.button),
      bgCompleted(other.bgCompleted),
      bgCurrent(other.bgCurrent),
      bgLocked(other.bgLocked) {}

MapUI* MapLevelMarker::map() const {
    return map_.Get();
}

void MapLevelMarker::OnInitComponent() {
    if (!button) button = GetComponent<engine::Button>();
}

void MapLevelMarker::OnDestroyComponent() {
    // Unsubscribes from the button that was actually subscribed, since the public button field may
    // point elsewhere by now.
    if (engine::Button* subscribed = subscribedButton_.Get()) subscribed->onClick.Unsubscribe(clickToken_);
}

void MapLevelMarker::InitMarker(MapUI* owner, LevelDescription* desc) {
    map_ = owner;
    levelDesc_ = desc;
    if (!desc) {
        engine::Log::Error("Marker [{0}] id:{1} is not found in map definition's level list!!",
                           gameObject()->name(), mapLevelId);
        gameObject()->SetActive(false);
        return;
    }
    globalLevelId = desc->globalId;
    // Ids count from 0 and labels from 1, so global id 4 is shown as 5.
    if (idLabel) idLabel->SetText(std::to_string(globalLevelId + 1));
    // Initialising a marker again would otherwise leave two listeners, and one click would be
    // handled twice.
    if (engine::Button* subscribed = subscribedButton_.Get()) subscribed->onClick.Unsubscribe(clickToken_);
    if (engine::Button* own = button.Get()) {
        engine::Ref<MapLevelMarker> self(this);
        clickToken_ = own->onClick.Subscribe([self] {
            if (MapLevelMarker* marker = self.Get()) marker->OnButtonClick();
        });
        subscribedButton_ = own;
    }
}

// Exactly one state applies. With progress 4, the marker with id 3 is completed, 4 is current and
// 5 is locked.
void MapLevelMarker::SetUserProgress(int progress) {
    isLocked_ = progress < globalLevelId;
    GameObjectUtils::SetGameObjectActive(idLabel.Get(), !(isLocked_ && hideIdWhenLocked));
    if (engine::GameObject* bg = bgLocked.Get()) bg->SetActive(isLocked_);
    if (engine::GameObject* bg = bgCurrent.Get()) bg->SetActive(progress == globalLevelId);
    if (engine::GameObject* bg = bgCompleted.Get()) bg->SetActive(globalLevelId < progress);
}

void MapLevelMarker::OnButtonClick() {
    if (MapUI* owner = map_.Get()) owner->OnMarkerClick(this);
}

}  // namespace Stackfall::UI
