/*
 * Holds a span as one signed 64-bit count of ticks, from which every component and total is worked
 * out on demand. The factories scale a double by a unit's length in ticks through one shared
 * conversion, and the totals go back through its counterpart. Addition, subtraction and negation
 * share the same saturating path, while the constructor takes its ticks as they are.
 */
#pragma once

#include "base/Numbers.h"

#include <compare>
#include <cstdint>
#include <string>

namespace vusk {

/// A length of time in ticks of 100 ns, which may be negative. Making one and adding to it saturate.
class TimeSpan {
public:
    // Ten thousand ticks of 100 ns make a millisecond; each larger unit is a multiple of the one
    // before.
    static constexpr std::int64_t TICKS_PER_MILLISECOND = 10'000;
    static constexpr std::int64_t TICKS_PER_SECOND = 1000 * TICKS_PER_MILLISECOND;
    static constexpr std::int64_t TICKS_PER_MINUTE = 60 * TICKS_PER_SECOND;
    static constexpr std::int64_t TICKS_PER_HOUR = 60 * TICKS_PER_MINUTE;
    static constexpr std::int64_t TICKS_PER_DAY = 24 * TICKS_PER_HOUR;

    constexpr TimeSpan() = default;
    // Explicit, so that a bare number is not taken for a span without its unit being considered.
    constexpr explicit TimeSpan(std::int64_t ticks) : m_ticks(ticks) {}

    // Fractions count: 1.5 days make 36 hours.
    static TimeSpan FromDays(double days) { return From(days, TICKS_PER_DAY); }
    static TimeSpan FromHours(double hours) { return From(hours, TICKS_PER_HOUR); }
    static TimeSpan FromMinutes(double minutes) { return From(minutes, TICKS_PER_MINUTE); }
    static TimeSpan FromSeconds(double seconds) { return From(seconds, TICKS_PER_SECOND); }
    static TimeSpan FromMilliseconds(double milliseconds) { return From(milliseconds, TICKS_PER_MILLISECOND); }

    constexpr std::int64_t Ticks() const { return m_ticks; }

    /// The components, as a clock would show them. All take the sign of the span.
    int Days() const { return static_cast<int>(m_ticks / TICKS_PER_DAY); }
    // Dividing first drops the smaller units, and the remainder drops the larger: 90 minutes show
    // 1 hour and 30 minutes, and -90 minutes show -1 and -30.
    int Hours() const { return static_cast<int>(m_ticks / TICKS_PER_HOUR % 24); }
    int Minutes() const { return static_cast<int>(m_ticks / TICKS_PER_MINUTE % 60); }
    int Seconds() const { return static_cast<int>(m_ticks / TICKS_PER_SECOND % 60); }
    int Milliseconds() const { return static_cast<int>(m_ticks / TICKS_PER_MILLISECOND % 1000); }

    // The totals express the whole span in one unit: 90 minutes are 1.5 total hours, where Hours()
    // gives 1.
    double TotalDays() const { return In(TICKS_PER_DAY); }
    double TotalHours() const { return In(TICKS_PER_HOUR); }
    double TotalMinutes() const { return In(TICKS_PER_MINUTE); }
    double TotalSeconds() const { return In(TICKS_PER_SECOND); }
    double TotalMilliseconds() const { return In(TICKS_PER_MILLISECOND); }

    /// "[-][d.]hh:mm:ss[.fffffff]".
    std::string ToString() const;

    TimeSpan operator+(TimeSpan other) const;
    TimeSpan operator-(TimeSpan other) const;
    // Subtracting from zero saturates, whereas negating the smallest 64-bit value directly would
    // overflow.
    TimeSpan operator-() const { return TimeSpan() - *this; }
    TimeSpan& operator+=(TimeSpan other) { return *this = *this + other; }
    TimeSpan& operator-=(TimeSpan other) { return *this = *this - other; }
    auto operator<=>(const TimeSpan&) const = default;

private:
    static TimeSpan From(double count, std::int64_t ticksPerUnit);
    // Divides by `ticksPerUnit`, which must not be zero.
    double In(std::int64_t ticksPerUnit) const;

    std::int64_t m_ticks = 0;
};

} // namespace vusk
