/*
 * Turns the system's real-time clock into a local DateTime counted in 100-nanosecond ticks.
 */
#include "game/data/SystemClock.h"

#include <ctime>

namespace Stackfall {
namespace {

constexpr int64_t UNIX_EPOCH_TICKS = 621'355'968'000'000'000;  // 1970-01-01 00:00:00

}  // namespace

const SystemClock& SystemClock::Instance() {
    static const SystemClock clock;
    return clock;
}

DateTime SystemClock::Now() const {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    tm local{};
    localtime_r(&now.tv_sec, &local);
    // The offset is the one in force at this moment, daylight saving included; at UTC+1 it adds
    // 3600 seconds.
    const int64_t seconds = static_cast<int64_t>(now.tv_sec) + local.tm_gmtoff;
    return DateTime(UNIX_EPOCH_TICKS + seconds * TimeSpan::TICKS_PER_SECOND + now.tv_nsec / 100);
}

}  // namespace Stackfall
