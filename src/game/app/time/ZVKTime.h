#pragma once

#include "base/DateTime.h"

/// The time of day for the rules. A timestamp is seconds since 1970, UTC, with a fraction.
namespace vusk::game::ZVKTime {

inline constexpr double SECONDS_PER_DAY = 86400;
inline constexpr double MINUTES_PER_DAY = SECONDS_PER_DAY / 60;
inline constexpr double HOURS_PER_DAY = MINUTES_PER_DAY / 60;

/// The device's time, which stands still during a frame. The player can set it either way.
DateTime UtcNow();
double UtcNowTimestamp();

/// Takes the reading as UTC, whatever its kind.
double ToTimestamp(DateTime time);
/// A negative timestamp gives the earliest date, and one beyond the year 9999 the latest.
DateTime ToDateTime(double timestamp);

bool ShouldTrustServerTime();
/// The best guess at the server's time, trusted or not.
DateTime GetCurrentServerTime();

} // namespace vusk::game::ZVKTime
