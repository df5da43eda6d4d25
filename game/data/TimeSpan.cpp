#include "game/data/TimeSpan.h"

#include <cstdio>

namespace Stackfall {

std::string TimeSpan::ToClockString() const {
    // Negated as unsigned, so the most negative span has a magnitude too.
    const uint64_t magnitude = ticks_ < 0 ? 0 - static_cast<uint64_t>(ticks_) : static_cast<uint64_t>(ticks_);
    const uint64_t seconds = magnitude / TICKS_PER_SECOND;
    char text[16];
    std::snprintf(text, sizeof(text), "%02u:%02u:%02u", unsigned(seconds / 3600 % 24),
                  unsigned(seconds / 60 % 60), unsigned(seconds % 60));
    return text;
}

}  // namespace Stackfall
