/*
 * Maps the footstep event names to the handlers that set the flags.
 */
#include "game/racers/CharaAnimEventReciever.h"

namespace Stackfall {

const engine::AnimationEventTable& CharaAnimEventReciever::animationEvents() const {
    // Built on the first call and then shared by the instances.
    static const auto table = engine::AnimationEventTable()
                                  .On("OnAnimFootstepLeft", &CharaAnimEventReciever::OnAnimFootstepLeft)
                                  .On("OnAnimFootstepRight", &CharaAnimEventReciever::OnAnimFootstepRight);
    return table;
}

}  // namespace Stackfall
