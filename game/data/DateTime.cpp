/*
 * Converts between calendar fields and a tick count by way of whole days since 0001-01-01.
 * FromCivil turns a date into days and adds the time of day as ticks; ToString splits the ticks
 * again and runs the reverse conversion. Results pass through the DateTime constructor, which
 * clamps them.
 */
#include "game/data/DateTime.h"

#include <cstdio>

namespace Stackfall {
namespace {

// Days from 0001-01-01 to the given date; the usual era arithmetic on a March-based year.
int64_t DaysFromCivil(int64_t y, int64_t m, int64_t d) {
    // January and February count as months 10 and 11 of the previous year, so the leap day falls
    // last. 0001-01-01 becomes day 306 of year 0, and so 0 after the final subtraction.
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    constexpr int64_t DAYS_FROM_YEAR_0_MARCH_TO_YEAR_1 = 306;
    return era * 146097 + doe - DAYS_FROM_YEAR_0_MARCH_TO_YEAR_1;
}

void CivilFromDays(int64_t days, int64_t& y, int64_t& m, int64_t& d) {
    days += 306;
    const int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const int64_t doe = days - era * 146097;
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    d = doy - (153 * mp + 2) / 5 + 1;
    m = mp < 10 ? mp + 3 : mp - 9;
    y = yoe + era * 400 + (m <= 2);
}

}  // namespace

DateTime DateTime::FromCivil(int year, int month, int day, int hour, int minute, int second) {
    const int64_t days = DaysFromCivil(year, month, day);
    return DateTime(days * TimeSpan::TICKS_PER_DAY + hour * TimeSpan::TICKS_PER_HOUR +
                    minute * TimeSpan::TICKS_PER_MINUTE + second * TimeSpan::TICKS_PER_SECOND);
}

DateTime DateTime::operator+(TimeSpan span) const {
    int64_t sum = 0;
    // ticks_ is never negative, so only a positive span can overflow; a sum merely out of range is
    // clamped by the constructor.
    if (__builtin_add_overflow(ticks_, span.ticks(), &sum)) sum = span.ticks() < 0 ? 0 : MAX_TICKS;
    return DateTime(sum);
}

std::string DateTime::ToString() const {
    int64_t y = 0, m = 0, d = 0;
    CivilFromDays(ticks_ / TimeSpan::TICKS_PER_DAY, y, m, d);
    const int64_t seconds = ticks_ % TimeSpan::TICKS_PER_DAY / TimeSpan::TICKS_PER_SECOND;
    char text[64];
    std::snprintf(text, sizeof(text), "%04d-%02d-%02d %02d:%02d:%02d", int(y), int(m), int(d),
                  int(seconds / 3600), int(seconds / 60 % 60), int(seconds % 60));
    return text;
}

}  // namespace Stackfall
