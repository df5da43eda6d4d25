#pragma once

#include "game/data/DateTime.h"

namespace Stackfall {

// Where the profile reads the local date and time; tests and headless runs set their own.
class Clock {
public:
    virtual ~Clock() = default;
    virtual DateTime Now() const = 0;
};

}  // namespace Stackfall
