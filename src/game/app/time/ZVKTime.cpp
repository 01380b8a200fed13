/*
 * Offers the rules two separate clocks: the device's, through TimeManager, and the server's,
 * through TimeService. Neither stands in for the other here, so a caller that needs a reliable
 * time asks ShouldTrustServerTime first.
 */
#include "game/app/time/ZVKTime.h"

#include "engine/Global.h"
#include "game/app/time/TimeManager.h"
#include "vorlan/tessix/services/TimeService.h"

namespace vusk::game::ZVKTime {
namespace {

const Vorlan::Tessix::Services::TimeService& ServerClock() {
    return Vorlan::Tessix::Services::TimeService::Current();
}

} // namespace

DateTime UtcNow() {
    return TimeManager::Instance().UtcNow();
}

double UtcNowTimestamp() {
    return TimeManager::Instance().UtcNowTimestamp();
}

double ToTimestamp(DateTime time) {
    return time.ToUnixSeconds();
}

DateTime ToDateTime(double timestamp) {
    // Even -0.5 gives the earliest date, so no date shortly before 1970 can come out of this; 0
    // gives the start of 1970.
    return timestamp < 0 ? DateTime::MinValue() : DateTime::FromUnixSeconds(timestamp);
}

bool ShouldTrustServerTime() {
    return ServerClock().ServerTimeReliability() == Vorlan::Tessix::Services::TimeService::Reliability::TimeReliable;
}

DateTime GetCurrentServerTime() {
    return ServerClock().ComputedCurrentServerTime();
}

} // namespace vusk::game::ZVKTime
