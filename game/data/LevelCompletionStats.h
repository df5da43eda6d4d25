/*
 * Groups four rankings: time and bricks, each with a personal and a global one.
 */
#pragma once

#include "game/data/CategoryRanking.h"

namespace Stackfall {

struct LevelCompletionStats {
    CategoryRanking timePersonal;
    CategoryRanking timeGlobal;
    CategoryRanking bricksPersonal;
    CategoryRanking bricksGlobal;
};

}  // namespace Stackfall
