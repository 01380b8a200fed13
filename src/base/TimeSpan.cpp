/*
 * Does the arithmetic of time spans in 128 bits and clamps the result to 64, so that overflow ends
 * at the nearest limit instead of wrapping. Conversions from and to doubles treat whole units and
 * the remainder separately.
 */
#include "base/TimeSpan.h"

#include "base/Format.h"

#include <algorithm>

namespace vusk {
namespace {

TimeSpan Saturated(__int128 ticks) {
    using Limits = std::numeric_limits<std::int64_t>;
    return TimeSpan(static_cast<std::int64_t>(std::clamp<__int128>(ticks, Limits::min(), Limits::max())));
}

} // namespace

// A double cannot hold the ticks since 1970 exactly, so both conversions keep whole units and the fraction apart.
TimeSpan TimeSpan::From(double count, std::int64_t ticksPerUnit) {
    double whole = 0;
    // Both parts take the sign of the count: -1.5 gives -1 and -0.5, which add up correctly.
    const double fraction = std::modf(count, &whole);
    return Saturated(static_cast<__int128>(SaturatingCast<std::int64_t>(whole)) * ticksPerUnit +
                     SaturatingCast<std::int64_t>(Round(fraction * static_cast<double>(ticksPerUnit))));
}

double TimeSpan::In(std::int64_t ticksPerUnit) const {
    // Division truncates toward zero and the remainder keeps the sign, so the two parts add up for
    // negative spans too.
    const std::int64_t whole = m_ticks / ticksPerUnit;
    return static_cast<double>(whole) + static_cast<double>(m_ticks % ticksPerUnit) / static_cast<double>(ticksPerUnit);
}

TimeSpan TimeSpan::operator+(TimeSpan other) const {
    return Saturated(static_cast<__int128>(m_ticks) + other.m_ticks);
}

TimeSpan TimeSpan::operator-(TimeSpan other) const {
    return Saturated(static_cast<__int128>(m_ticks) - other.m_ticks);
}

std::string TimeSpan::ToString() const {
    if (m_ticks < 0) {
        // Negating the smallest span saturates to the largest, so this recursion goes one level
        // deep at most.
        return "-" + (-*this).ToString();
    }
    const std::int64_t fraction = m_ticks % TICKS_PER_SECOND;
    // Days and fraction appear only when above zero: 1.5 seconds gives "00:00:01.5000000".
    return (Days() > 0 ? Format("{0}.", Days()) : "") + Format("{0:D2}:{1:D2}:{2:D2}", Hours(), Minutes(), Seconds()) +
           (fraction > 0 ? Format(".{0:D7}", fraction) : "");
}

} // namespace vusk
