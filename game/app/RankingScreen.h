#pragma once

#include "engine/core/Cloneable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/app/SimpleMainMenuScreen.h"

namespace Stackfall::UI {

// The player's standing; what it lists is the content of `list`.
class RankingScreen : public engine::Cloneable<RankingScreen, SimpleMainMenuScreen> {
public:
    engine::Ref<engine::GameObject> list;

    void CustomStart(OrvexGameUtils::AppState* parentState) { StartAsSubOrStandalone(this, parentState); }
};

}  // namespace Stackfall::UI
