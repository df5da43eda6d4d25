#pragma once

#include "engine/core/Cloneable.h"
#include "engine/core/Ref.h"
#include "framework/ComponentBase.h"
#include "game/app/PlayerNameOverlay.h"
#include "game/level/ComponentPool.h"

namespace Stackfall {

class GameplayMode;

namespace UI {

// The name tags of every racer of the match, pooled: a new match hands the tags back and takes one per
// racer, so after the first match no tag is made again.
class PlayerNamesOverlay : public engine::Cloneable<PlayerNamesOverlay, OrvexGameUtils::ComponentBase> {
public:
    engine::Ref<PlayerNameOverlay> prefab;
    ComponentPool<PlayerNameOverlay> playerNames{8};
    engine::Ref<GameplayMode> gameplay;

    void InitGameplayMode(GameplayMode* gameplayMode);
    // Places every tag in use; allocates nothing.
    void UpdateOverlays();

    void LateUpdate() override { UpdateOverlays(); }
};

}  // namespace UI
}  // namespace Stackfall
