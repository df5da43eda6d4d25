#pragma once

#include "engine/core/Cloneable.h"
#include "framework/ComponentBase.h"

namespace Stackfall {

// One numbered place of the podium: the rank placeNum (0 for the winner) jumps to its position and heading.
class PodiumPlace : public engine::Cloneable<PodiumPlace, OrvexGameUtils::ComponentBase> {
public:
    int placeNum = 0;

    // Places active in the scene first, then by number; negative when a comes first.
    static int Compare(const PodiumPlace* a, const PodiumPlace* b);
};

}  // namespace Stackfall
