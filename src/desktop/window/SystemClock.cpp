#include "desktop/window/SystemClock.h"

#include <ctime>

namespace vusk::desktop {
namespace {

double SecondsOn(clockid_t clock) {
    timespec time{};
    clock_gettime(clock, &time);
    return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_nsec) / 1e9;
}

} // namespace

Moment Moment::Now() {
    // The calendar is read first, so that it never shows a sleep which the other two do not.
    const double unixTime = SecondsOn(CLOCK_REALTIME);
    const double awake = SecondsOn(CLOCK_MONOTONIC);
    return {unixTime, awake, SecondsOn(CLOCK_BOOTTIME) - awake};
}

} // namespace vusk::desktop
