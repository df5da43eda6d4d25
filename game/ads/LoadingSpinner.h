#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Cloneable.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"

namespace Stackfall::UI {

// A ring of dots with a bright head running round it, on real time so it keeps turning while a match is
// paused. Each dot fades from full to `tailAlpha` behind the head.
class LoadingSpinner : public engine::Cloneable<LoadingSpinner, engine::Behaviour> {
public:
    std::vector<engine::Ref<engine::Graphic>> dots;
    float secondsPerTurn = 1.0f;
    float tailAlpha = 0.2f;

    void OnEnable() override;
    void Update() override;

    // Alpha of dot `index` of `count` with the head at `phase` turns (0 ... 1).
    float DotAlpha(int index, int count, float phase) const;

private:
    void Paint();

    float phase_ = 0.0f;
};

}  // namespace Stackfall::UI
