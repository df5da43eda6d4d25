#pragma once

#include "game/data/Clock.h"

namespace Stackfall {

// A clock that shows whatever it is set to: tests, debug tools and repeatable headless runs.
class ManualClock final : public Clock {
public:
    explicit ManualClock(DateTime now = DateTime()) : now_(now) {}
    DateTime Now() const override { return now_; }
    void Set(DateTime now) { now_ = now; }
    void Advance(TimeSpan span) { now_ = now_ + span; }

private:
    DateTime now_;
};

}  // namespace Stackfall
