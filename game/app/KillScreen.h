#pragma once

#include <cstdint>

namespace Stackfall::UI {

// The kill report shown when a racer dies. For now only the ways of dying, which the level world passes
// along with each death; they are flags, so a zone may stand for several.
class KillScreen {
public:
    enum class KillMethod : int32_t { Drowning = 1, Fall = 2, RingOut = 4, Burned = 8 };
};

}  // namespace Stackfall::UI
