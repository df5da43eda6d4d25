#pragma once

#include <string>

#include "game/app/GameApp.h"

namespace Stackfall {

class GameplayMode;

// The analytics events of the screens around a match: the game's and the player's values plus the match's
// level and time, sent only while both the root and the gameplay mode are there and analytics are on.
class MatchScreenEvents {
public:
    static void Send(GameApp* app, GameplayMode* gameplay, GameApp::UserParamMask mask, const std::string& name);
};

}  // namespace Stackfall
