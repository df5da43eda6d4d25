#pragma once

#include "engine/core/Cloneable.h"
#include "framework/ComponentBase.h"

namespace Stackfall {

// Shows a level opened on its own as a match would start it: the starting floor's spawn points dealt to
// the level's racers and every one of their bricks spawned.
class LevelStartPreview : public engine::Cloneable<LevelStartPreview, OrvexGameUtils::ComponentBase> {
public:
    int racerCount = 4;

protected:
    void OnInitComponent() override;
};

}  // namespace Stackfall
