#pragma once

#include <compare>
#include <cstdint>
#include <string>

#include "game/data/TimeSpan.h"

namespace Stackfall {

// A local wall-clock date and time (no time zone) as ticks of 100 ns since 0001-01-01 00:00:00 in the
// proleptic Gregorian calendar. Ticks outside 0001-01-01 ... 9999-12-31 are clamped into that range, so
// values read from a save file can never make date arithmetic overflow.
class DateTime {
public:
    static constexpr int64_t MAX_TICKS = 3'155'378'975'999'999'999;  // 9999-12-31 23:59:59.9999999

    constexpr DateTime() = default;
    constexpr explicit DateTime(int64_t ticks)
        : ticks_(ticks < 0           ? 0
                 : ticks > MAX_TICKS ? MAX_TICKS
                                     : ticks) {}
    static DateTime FromCivil(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);

    constexpr int64_t ticks() const { return ticks_; }
    // Midnight at the start of this date.
    constexpr DateTime Date() const { return DateTime(ticks_ - ticks_ % TimeSpan::TICKS_PER_DAY); }

    DateTime operator+(TimeSpan span) const;
    DateTime operator-(TimeSpan span) const { return *this + TimeSpan(-span.ticks()); }
    constexpr TimeSpan operator-(DateTime other) const { return TimeSpan(ticks_ - other.ticks_); }
    constexpr auto operator<=>(const DateTime&) const = default;

    // "yyyy-MM-dd HH:mm:ss".
    std::string ToString() const;

private:
    int64_t ticks_ = 0;
};

}  // namespace Stackfall
