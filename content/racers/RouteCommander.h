#pragma once

#include "game/racers/PlayerAICommander.h"

namespace Stackfall {

// The route steering the headless matches and the autopilot use: the computer racer's commander.
using RouteCommander = PlayerAICommander;

}  // namespace Stackfall
