/*
 * Checks date and time arithmetic on ticks of 100 nanoseconds counted from the start of year 1.
 * Dates are clamped to the range up to the end of year 9999, time spans are shown as a clock
 * without their days, and the system clock is compared with the local time of the C library.
 */
#include "game/data/DateTime.h"

#include <gtest/gtest.h>

#include <ctime>

#include "game/data/SystemClock.h"

namespace {

using Stackfall::DateTime;
using Stackfall::TimeSpan;

TEST(DateTimeTest, CivilDatesAndTicks) {
    EXPECT_EQ(DateTime::FromCivil(1, 1, 1).ticks(), 0);
    // 719162 days lie before 1970, each of 864000000000 ticks.
    EXPECT_EQ(DateTime::FromCivil(1970, 1, 1).ticks(), 621355968000000000);
    EXPECT_EQ(DateTime::FromCivil(2000, 2, 29, 13, 14, 15).ToString(), "2000-02-29 13:14:15");
    EXPECT_EQ(DateTime::FromCivil(2024, 12, 31, 23, 59, 59).ToString(), "2024-12-31 23:59:59");
    // A second has 10000000 ticks, so adding 9999999 to the last second of year 9999 reaches the
    // very last tick.
    EXPECT_EQ((DateTime::FromCivil(9999, 12, 31, 23, 59, 59) + TimeSpan(9999999)).ticks(),
              DateTime::MAX_TICKS);
    EXPECT_EQ(DateTime::FromCivil(2024, 3, 1, 17).Date(), DateTime::FromCivil(2024, 3, 1));
    // 2024 is a leap year: the first day added gives February 29, the second March 1.
    EXPECT_EQ(DateTime::FromCivil(2024, 2, 28) + TimeSpan::FromDays(2), DateTime::FromCivil(2024, 3, 1));
}

TEST(DateTimeTest, OutOfRangeTicksAreClamped) {
    EXPECT_EQ(DateTime(-5).ticks(), 0);
    EXPECT_EQ(DateTime(INT64_MAX).ticks(), DateTime::MAX_TICKS);
    // The plain 64-bit sum would overflow here, so the addition has to clamp without forming it.
    EXPECT_EQ((DateTime(DateTime::MAX_TICKS) + TimeSpan(INT64_MAX)).ticks(), DateTime::MAX_TICKS);
    EXPECT_EQ((DateTime(0) - TimeSpan::FromDays(3)).ticks(), 0);
}

TEST(DateTimeTest, ClockStrings) {
    // Whole days and the sign are dropped: 25 hours show as 01:00:00 and -61 seconds as 00:01:01.
    // INT64_MIN has no positive counterpart in 64 bits, so it tests that the sign is removed
    // without overflow.
    const std::pair<TimeSpan, const char*> cases[] = {
        {TimeSpan(), "00:00:00"},
        {TimeSpan::FromSeconds(23 * 3600 + 59 * 60 + 58), "23:59:58"},
        {TimeSpan::FromHours(24), "00:00:00"},
        {TimeSpan::FromHours(25), "01:00:00"},
        {TimeSpan(TimeSpan::TICKS_PER_SECOND - 1), "00:00:00"},
        {TimeSpan::FromSeconds(-61), "00:01:01"},
        {TimeSpan(INT64_MIN), "02:48:05"},
    };
    for (const auto& [span, text] : cases) EXPECT_EQ(span.ToClockString(), text) << span.ticks();
}

TEST(DateTimeTest, SystemClockIsLocalWallTime) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    const DateTime expected = DateTime::FromCivil(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                                                  local.tm_hour, local.tm_min, local.tm_sec);
    const TimeSpan difference = Stackfall::SystemClock::Instance().Now() - expected;
    // The expected time was taken first and has no fraction of a second, so the difference can't
    // be negative unless the clock is set back.
    EXPECT_GE(difference, TimeSpan());
    EXPECT_LT(difference, TimeSpan::FromSeconds(5));
}

}  // namespace
