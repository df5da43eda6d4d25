#pragma once

// The autopilot the headless matches steer the human with; computer racers carry their own commander.
#include "game/racers/RouteCommander.h"
