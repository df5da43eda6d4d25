#pragma once

#include "engine/animation/AnimationEventReceiver.h"
#include "engine/core/Cloneable.h"
#include "framework/ComponentBase.h"

namespace Stackfall {

// Sits beside a skin's animator, which sends clip events only to components on its own object, and turns
// the run clips' footstep events into flags. The racer polls them once per frame, so several events in one
// frame make one footstep sound.
class CharaAnimEventReciever
    : public engine::Cloneable<CharaAnimEventReciever, OrvexGameUtils::ComponentBase>,
      public engine::AnimationEventReceiver {
public:
    bool footstepLeft = false;
    bool footstepRight = false;

    void OnAnimFootstepLeft() { footstepLeft = true; }
    void OnAnimFootstepRight() { footstepRight = true; }
    void ClearFootstepFlags() { footstepLeft = footstepRight = false; }

    const engine::AnimationEventTable& animationEvents() const override;
};

}  // namespace Stackfall
