#pragma once

#include "engine/core/Cloneable.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "framework/ComponentBase.h"

namespace Stackfall::UI {

// The player's standing as the profile tells it, refreshed whenever the panel shows: name, levels
// cleared, the map being played with its progress, coins earned in matches and from bonuses, and the
// balance.
class ProfileStatsPanel : public engine::Cloneable<ProfileStatsPanel, OrvexGameUtils::ComponentBase> {
public:
    engine::Ref<engine::Text> playerNameLabel;
    engine::Ref<engine::Text> levelsClearedLabel;
    engine::Ref<engine::Text> currentMapLabel;
    engine::Ref<engine::Text> mapProgressLabel;
    engine::Ref<engine::Text> coinsEarnedLabel;
    engine::Ref<engine::Text> bonusCoinsLabel;
    engine::Ref<engine::Text> coinsLabel;

    void Refresh();

protected:
    void OnEnableComponent() override { Refresh(); }
};

}  // namespace Stackfall::UI
