#include "game/app/time/ZVKTime.h"

#include "engine/Global.h"
#include "game/app/time/TimeManager.h"
#include "vorlan/tessix/services/TimeService.h"

namespace vusk::game::ZVKTime {
namespace {

const Vorlan::TimeService& ServerClock() {
    // TODO(tessix): take the service from the service manager.
    return engine::Global<Vorlan::TimeService>();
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
    return timestamp < 0 ? DateTime::MinValue() : DateTime::FromUnixSeconds(timestamp);
}

bool ShouldTrustServerTime() {
    return ServerClock().ServerTimeReliability() == Vorlan::TimeService::Reliability::TimeReliable;
}

DateTime GetCurrentServerTime() {
    return ServerClock().ComputedCurrentServerTime();
}

} // namespace vusk::game::ZVKTime
