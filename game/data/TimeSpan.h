#pragma once

#include <compare>
#include <cstdint>
#include <string>

namespace Stackfall {

// A length of time in ticks of 100 nanoseconds.
class TimeSpan {
public:
    static constexpr int64_t TICKS_PER_SECOND = 10'000'000;
    static constexpr int64_t TICKS_PER_MINUTE = 60 * TICKS_PER_SECOND;
    static constexpr int64_t TICKS_PER_HOUR = 60 * TICKS_PER_MINUTE;
    static constexpr int64_t TICKS_PER_DAY = 24 * TICKS_PER_HOUR;

    constexpr TimeSpan() = default;
    constexpr explicit TimeSpan(int64_t ticks) : ticks_(ticks) {}
    static constexpr TimeSpan FromSeconds(int64_t s) { return TimeSpan(s * TICKS_PER_SECOND); }
    static constexpr TimeSpan FromMinutes(int64_t m) { return TimeSpan(m * TICKS_PER_MINUTE); }
    static constexpr TimeSpan FromHours(int64_t h) { return TimeSpan(h * TICKS_PER_HOUR); }
    static constexpr TimeSpan FromDays(int64_t d) { return TimeSpan(d * TICKS_PER_DAY); }

    constexpr int64_t ticks() const { return ticks_; }
    constexpr auto operator<=>(const TimeSpan&) const = default;

    // "hh:mm:ss", two digits each, without the whole days and without a sign; parts of a second are dropped.
    std::string ToClockString() const;

private:
    int64_t ticks_ = 0;
};

}  // namespace Stackfall
