/*
 * Shows one map as a row of the map list and reports clicks on it to the list screen. InitItem
 * binds the row to a screen and a map, then SyncState derives the whole look from the current
 * user's level, so it can be called again whenever progress may have changed. Rows are reused for
 * other maps, which is why nothing shown is kept apart from the map pointer.
 */
#include "game/app/MapListItem.h"

#include "engine/core/Log.h"
#include "game/app/GameApp.h"
#include "game/app/MapListScreen.h"
#include "game/app/SpriteResources.h"

namespace Stackfall::UI {

namespace {

void Show(const engine::Ref<engine::GameObject>& node, bool visible) {
    if (engine::GameObject* go = node.Get()) go->SetActive(visible);
}

void Write(const engine::Ref<OrvexGameUtils::UniversalText>& label, const std::string& text) {
    if (OrvexGameUtils::UniversalText* l = label.Get()) l->SetText(text);
}

}  // namespace

// The map pointer is not copied, so SyncState hides a fresh copy until InitItem gives it a map.
MapListItem::MapListItem(const MapListItem& other)
    : engine::Cloneable<MapListItem, OrvexGameUtils::ComponentBase>(other),
      mapListScreen(other.mapListScreen),
      lockedBg(other.lockedBg),
      unlockedBg(other.unlockedBg),
      selectionOverlay(other.selectionOverlay),
      nameLabel(other.nameLabel),
      lockedLabel(other.lockedLabel),
      progressLabel(other.progressLabel),
      unlockedImage(other.unlockedImage),
      bgButton(other.bgButton) {}

void MapListItem::OnInitComponent() {
    engine::Button* button = bgButton.Get();
    if (!button) return;
    engine::Ref<MapListItem> self(this);
    clickToken_ = button->onClick.Subscribe([self] {
        if (MapListItem* item = self.Get()) item->OnBgPressed();
    });
}

void MapListItem::OnDestroyComponent() {
    if (engine::Button* button = bgButton.Get()) button->onClick.Unsubscribe(clickToken_);
}

void MapListItem::InitItem(MapListScreen* mapList, MapDefinition* map) {
    InitComponent();
    mapListScreen = mapList;
    mapDef_ = map;
    gameObject()->SetName(
        engine::Log::FormatArgs("MapItem-{0}", map ? map->displayName : std::string("NULL")));
    // The row may be inactive, either as a copy of the hidden template or because the list had no
    // map for it before.
    if (map) gameObject()->SetActive(true);
    SyncState();
}

// Without a screen, app or user the map counts as locked and not current, so the row still shows
// its name.
void MapListItem::SyncState() {
    MapDefinition* map = mapDef_;
    if (!map) {
        gameObject()->SetActive(false);
        return;
    }
    MapListScreen* screen = mapListScreen.Get();
    GameApp* app = screen ? screen->game() : nullptr;
    const User* user = app ? app->user() : nullptr;
    const bool unlocked = user && map->IsUnlocked(user->level);
    const bool current = user && map->IsCurrentMap(user->level);
    Show(selectionOverlay, current);
    Show(lockedBg, !unlocked);
    Show(unlockedBg, unlocked);
    // The picture is loaded only for an unlocked map; a locked row keeps its old sprite behind the
    // hidden background.
    if (engine::Image* image = unlockedImage.Get(); image && unlocked)
        image->sprite = SpriteResources::Load(map->sprite);
    Write(nameLabel, map->displayName);
    Write(lockedLabel, map->displayName);
    if (OrvexGameUtils::UniversalText* label = progressLabel.Get()) {
        label->gameObject()->SetActive(unlocked);
        if (unlocked) {
            // Three completed levels out of ten read "3 / 10". This is reached only with a user,
            // because unlocked implies one.
            const int completed = map->GetCompletedLevelCount(user->level);
            label->SetText(engine::Log::FormatArgs("{0} / {1}", completed, map->levelCount()));
        }
    }
}

void MapListItem::OnBgPressed() {
    if (MapListScreen* screen = mapListScreen.Get()) screen->OnItemSelected(this);
}

}  // namespace Stackfall::UI
