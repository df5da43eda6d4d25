#pragma once

#include "game/data/Clock.h"

namespace Stackfall {

// The device's local wall clock, in the time zone and daylight-saving state of the moment.
class SystemClock final : public Clock {
public:
    static const SystemClock& Instance();
    DateTime Now() const override;
};

}  // namespace Stackfall
