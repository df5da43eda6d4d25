#pragma once

#include <functional>
#include <vector>

#include "engine/core/Cloneable.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/ScrollRect.h"
#include "framework/tweening/PanelTweener.h"
#include "game/app/SimpleMainMenuScreen.h"

namespace Stackfall::UI {

class MapListItem;

// Every map of the game as a row, unlocked or not, sliding in from below; picking a row opens that map.
class MapListScreen : public engine::Cloneable<MapListScreen, SimpleMainMenuScreen> {
public:
    using Action = std::function<void()>;

    MapListScreen() = default;
    // A copy keeps the layout; the rows made for the original stay with it.
    MapListScreen(const MapListScreen& other);

    engine::Ref<engine::Transform> listRoot;
    engine::Ref<MapListItem> itemTemplate;
    std::vector<engine::Ref<MapListItem>> mapItems;
    engine::Ref<OrvexGameUtils::PanelTweener> panelTweener;
    engine::Ref<engine::ScrollRect> scrollRect;
    Action onReturn;

    void CustomStart(OrvexGameUtils::AppState* parentState, Action returnAction, bool unused = false);
    void OnBackButtonPressed();
    void OnItemSelected(MapListItem* item);
    void SyncItems();

protected:
    void OnInitComponent() override;
    void OnStartState(OrvexGameUtils::AppState* parentState) override;
    void OnExitState() override;

private:
    void BuildRows();
    // Slides the panel to `direction` (in canvas sizes), then runs `then`; at once without a tweener.
    void SlideOut(const engine::Vector3& direction, Action then);
};

}  // namespace Stackfall::UI
