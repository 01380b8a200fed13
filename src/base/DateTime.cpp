/*
 * Builds moments from calendar fields, raw ticks or a stored 64-bit value, and moves them between
 * UTC and local time. The constructor from ticks makes the range check that the rest relies on,
 * and the calendar getters go through DayOf to std::chrono. Zone conversion asks the C library for
 * the offset at an instant, so its results follow the time zone in force for the process.
 */
#include "base/DateTime.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <stdexcept>

namespace vusk {
namespace {

constexpr std::int64_t DAYS_BEFORE_1970 = 719'162;
constexpr int KIND_SHIFT = 62;

// Ticks are not negative, so the division rounds down to the day: tick 0 gives day -719,162, which
// is 1 January of year 1.
std::chrono::sys_days DayOf(DateTime time) {
    return std::chrono::sys_days(std::chrono::days(time.Ticks() / TimeSpan::TICKS_PER_DAY - DAYS_BEFORE_1970));
}

bool Within(int value, int lowest, int highest) {
    return value >= lowest && value <= highest;
}

std::int64_t TicksOfDate(int year, int month, int day) {
    const auto date = std::chrono::year(year) / month / day;
    // The plain ints are checked besides date.ok(), since the chrono types cannot hold every int
    // and might turn a wild one into a valid field.
    if (!Within(year, 1, 9999) || !Within(month, 1, 12) || !Within(day, 1, 31) || !date.ok()) {
        throw std::out_of_range("There is no such date");
    }
    return (std::chrono::sys_days(date).time_since_epoch().count() + DAYS_BEFORE_1970) * TimeSpan::TICKS_PER_DAY;
}

std::int64_t TicksOfTime(int hour, int minute, int second) {
    if (!Within(hour, 0, 23) || !Within(minute, 0, 59) || !Within(second, 0, 59)) {
        throw std::out_of_range("There is no such time of day");
    }
    return ((hour * 60 + minute) * 60 + second) * TimeSpan::TICKS_PER_SECOND;
}

/// How far the device's clocks are ahead of UTC at an instant.
TimeSpan ZoneOffsetAt(DateTime utc) {
    // Rounds down, because the cast alone goes towards zero and would move half a second before
    // 1970 to the epoch itself.
    const auto seconds = static_cast<std::time_t>(std::floor(utc.ToUnixSeconds()));
    std::tm local{};
    localtime_r(&seconds, &local);
    return TimeSpan(local.tm_gmtoff * TimeSpan::TICKS_PER_SECOND);
}

} // namespace

DateTime::DateTime(std::int64_t ticks, DateTimeKind kind) : m_ticks(ticks), m_kind(kind) {
    if (ticks < 0 || ticks > MAX_TICKS) {
        throw std::out_of_range("The date lies outside the years 1 to 9999");
    }
}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, DateTimeKind kind)
    : DateTime(TicksOfDate(year, month, day) + TicksOfTime(hour, minute, second), kind) {}

DateTime DateTime::UnixEpoch() {
    return DateTime(DAYS_BEFORE_1970 * TimeSpan::TICKS_PER_DAY, DateTimeKind::Utc);
}

std::optional<DateTime> DateTime::FromBinary(std::int64_t binary) {
    const std::int64_t ticks = binary & ((std::int64_t{1} << KIND_SHIFT) - 1);
    if (ticks > MAX_TICKS) {
        return std::nullopt;
    }
    // Local has the value 2, so its bit lands on the sign. The ticks are then a UTC instant, and
    // ToLocalTime reads the unspecified kind as just that.
    const bool local = binary < 0;
    return local ? DateTime(ticks).ToLocalTime() : DateTime(ticks, static_cast<DateTimeKind>(binary >> KIND_SHIFT));
}

std::int64_t DateTime::ToBinary() const {
    const std::int64_t ticks = m_kind == DateTimeKind::Local ? ToUniversalTime().m_ticks : m_ticks;
    return ticks | static_cast<std::int64_t>(m_kind) << KIND_SHIFT;
}

int DateTime::Year() const {
    return static_cast<int>(std::chrono::year_month_day(DayOf(*this)).year());
}

int DateTime::Month() const {
    return static_cast<int>(static_cast<unsigned>(std::chrono::year_month_day(DayOf(*this)).month()));
}

int DateTime::Day() const {
    return static_cast<int>(static_cast<unsigned>(std::chrono::year_month_day(DayOf(*this)).day()));
}

DayOfWeek DateTime::GetDayOfWeek() const {
    return static_cast<DayOfWeek>(std::chrono::weekday(DayOf(*this)).c_encoding());
}

DateTime DateTime::ToLocalTime() const {
    return m_kind == DateTimeKind::Local ? *this : (*this + ZoneOffsetAt(*this)).WithKind(DateTimeKind::Local);
}

DateTime DateTime::ToUniversalTime() const {
    if (m_kind == DateTimeKind::Utc) {
        return *this;
    }
    // The offset depends on the very instant that is sought, so a first guess is refined once.
    const DateTime guess = *this - ZoneOffsetAt(*this);
    // Say the offset goes from +1 to +2 hours at 01:00 UTC. A reading of 01:30 first gets +2, so
    // the guess is 23:30 the day before; the offset there is +1, which gives 00:30.
    return (*this - ZoneOffsetAt(guess)).WithKind(DateTimeKind::Utc);
}

DateTime DateTime::operator+(TimeSpan span) const {
    // The span is limited before it is added, so the sum cannot overflow: tick 5 minus 10 ticks
    // gives tick 0.
    return DateTime(m_ticks + std::clamp(span.Ticks(), -m_ticks, MAX_TICKS - m_ticks), m_kind);
}

} // namespace vusk
