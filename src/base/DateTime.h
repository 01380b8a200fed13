#pragma once

#include "base/Culture.h"
#include "base/Enum.h"
#include "base/TimeSpan.h"

#include <optional>
#include <string>
#include <string_view>

namespace vusk {

VUSK_ENUM(DateTimeKind, Unspecified, Utc, Local);
VUSK_ENUM(DayOfWeek, Sunday, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday);

/// A moment of the Gregorian years 1 to 9999, in ticks of 100 ns. Comparing and subtracting ignore the kind.
///
/// The constructors throw std::out_of_range for a date that does not exist; arithmetic stops at either end of the
/// range. There is no Now: the time comes from the engine.
class DateTime {
public:
    static constexpr std::int64_t MAX_TICKS = 3'652'059 * TimeSpan::TICKS_PER_DAY - 1;

    /// The earliest date.
    constexpr DateTime() = default;
    explicit DateTime(std::int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
             DateTimeKind kind = DateTimeKind::Unspecified);

    static DateTime MinValue() { return {}; }
    static DateTime MaxValue() { return DateTime(MAX_TICKS); }
    static DateTime UnixEpoch();
    static DateTime FromUnixSeconds(double seconds) { return UnixEpoch().AddSeconds(seconds); }

    /// Undoes ToBinary. Nothing when the ticks are out of range.
    static std::optional<DateTime> FromBinary(std::int64_t binary);

    /// Reads ISO 8601 (a space may stand for the T; the time, its fraction and the zone are optional), or the "G" or
    /// "d" form of the culture. A text with a zone gives UTC, any other an unspecified kind.
    static std::optional<DateTime> Parse(std::string_view text, const Culture& culture = Culture::Invariant());

    std::int64_t Ticks() const { return m_ticks; }
    DateTimeKind Kind() const { return m_kind; }
    int Year() const;
    int Month() const;
    int Day() const;
    DayOfWeek GetDayOfWeek() const;
    int Hour() const { return TimeOfDay().Hours(); }
    int Minute() const { return TimeOfDay().Minutes(); }
    int Second() const { return TimeOfDay().Seconds(); }
    int Millisecond() const { return TimeOfDay().Milliseconds(); }
    TimeSpan TimeOfDay() const { return TimeSpan(m_ticks % TimeSpan::TICKS_PER_DAY); }
    /// The midnight that began this day.
    DateTime Date() const { return *this - TimeOfDay(); }

    DateTime AddDays(double days) const { return *this + TimeSpan::FromDays(days); }
    DateTime AddHours(double hours) const { return *this + TimeSpan::FromHours(hours); }
    DateTime AddMinutes(double minutes) const { return *this + TimeSpan::FromMinutes(minutes); }
    DateTime AddSeconds(double seconds) const { return *this + TimeSpan::FromSeconds(seconds); }

    /// The same reading of the clock under another kind.
    DateTime WithKind(DateTimeKind kind) const { return DateTime(m_ticks, kind); }
    /// These two use the device's time zone, and take an unspecified kind to be the opposite of what they give.
    DateTime ToLocalTime() const;
    DateTime ToUniversalTime() const;

    /// Takes the reading as UTC, whatever the kind.
    double ToUnixSeconds() const { return (*this - UnixEpoch()).TotalSeconds(); }
    /// The ticks, with the kind in the top two bits. A local time is stored as the UTC instant that it stands for.
    std::int64_t ToBinary() const;

    /// One letter names a form of the culture: d and D (short and long date), t and T (short and long time), g and G
    /// (short date with either time), or of ISO 8601: s and o. A longer format is a pattern of y M d H h m s f t z,
    /// with other characters and quoted text copied. Throws FormatError for any other single letter.
    std::string ToString(std::string_view format = "G", const Culture& culture = Culture::Invariant()) const;

    DateTime operator+(TimeSpan span) const;
    DateTime operator-(TimeSpan span) const { return *this + -span; }
    TimeSpan operator-(DateTime other) const { return TimeSpan(m_ticks - other.m_ticks); }
    DateTime& operator+=(TimeSpan span) { return *this = *this + span; }
    DateTime& operator-=(TimeSpan span) { return *this = *this - span; }
    bool operator==(const DateTime& other) const { return m_ticks == other.m_ticks; }
    std::weak_ordering operator<=>(const DateTime& other) const { return m_ticks <=> other.m_ticks; }

private:
    std::int64_t m_ticks = 0;
    DateTimeKind m_kind = DateTimeKind::Unspecified;
};

} // namespace vusk
