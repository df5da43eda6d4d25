/*
 * Fills the profile panel's labels from the user record held by the GameApp found among the
 * parents. Each refresh writes the labels afresh and keeps nothing between calls; an unset label
 * is skipped.
 */
#include "game/app/ProfileStatsPanel.h"

#include <string>

#include "engine/core/Log.h"
#include "game/app/GameApp.h"

namespace Stackfall::UI {

namespace {

void Write(const engine::Ref<engine::Text>& label, const std::string& text) {
    if (engine::Text* l = label.Get()) l->SetText(text);
}

}  // namespace

void ProfileStatsPanel::Refresh() {
    GameApp* app = GetComponentInParent<GameApp>(true);
    const User* user = app ? app->user() : nullptr;
    // Without a user the labels keep whatever text they had.
    if (!user) return;
    Write(playerNameLabel, user->playerName);
    Write(levelsClearedLabel, std::to_string(user->level));
    Write(coinsEarnedLabel, std::to_string(user->coinsEarned));
    Write(bonusCoinsLabel, std::to_string(user->coinsFromBonuses));
    Write(coinsLabel, std::to_string(user->coins));
    MapDefinition* map = app->data ? app->data->GetMapDefinitionForProgress(user->level) : nullptr;
    Write(currentMapLabel, map ? map->displayName : std::string("-"));
    if (map) {
        const int done = map->GetCompletedLevelCount(user->level);
        Write(mapProgressLabel, engine::Log::FormatArgs("{0} / {1}", done, map->levelCount()));
    } else {
        // Blanked so that no count from an earlier map stays beside the dash.
        Write(mapProgressLabel, "");
    }
}

}  // namespace Stackfall::UI
