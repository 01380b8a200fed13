/*
 * Turns moments into text and back. Writing sends a single letter to the culture or to a fixed ISO
 * pattern, and FillPattern splits any pattern into runs of one letter that FieldText fills in.
 * Reading tries IsoReader first, which eats its text from the front, and hands the text to the
 * culture when that throws. The exception is therefore part of the normal path, and its type must
 * stay the one that the DateTime constructors throw.
 */
#include "base/DateTime.h"
#include "base/Format.h"
#include "base/Strings.h"

#include <algorithm>
#include <stdexcept>

namespace vusk {
namespace {

constexpr std::size_t FRACTION_DIGITS = 7;

std::string Padded(std::int64_t value, std::size_t width) {
    // Works in two steps: for a width of 4 the inner call makes the format "{0:D4}", and the outer
    // one applies it to the value.
    return Format(Format("{{0:D{0}}}", width), value);
}

// The sign comes from the whole offset, as half an hour behind UTC has 0 hours and would lose it.
// At two hours ahead, widths 1, 2 and 3 give "+2", "+02" and "+02:00".
std::string ZoneText(DateTime time, std::size_t width) {
    const TimeSpan offset = time - time.ToUniversalTime();
    const std::string hours =
        (offset < TimeSpan() ? "-" : "+") + Padded(std::abs(offset.Hours()), std::min<std::size_t>(width, 2));
    return width < 3 ? hours : hours + ":" + Padded(std::abs(offset.Minutes()), 2);
}

/// The text for a run of one letter in a pattern.
std::string FieldText(DateTime time, std::string_view run, const Culture& culture) {
    const std::size_t width = run.size();
    switch (run.front()) {
    case 'y': return Padded(width <= 2 ? time.Year() % 100 : time.Year(), width);
    case 'M': return width <= 2 ? Padded(time.Month(), width) : culture.MonthName(time, width == 3);
    case 'd': return width <= 2 ? Padded(time.Day(), width) : culture.DayName(time, width == 3);
    case 'H': return Padded(time.Hour(), width);
    // Maps 0 to 12, 12 to 12 and 13 to 1.
    case 'h': return Padded((time.Hour() + 11) % 12 + 1, width);
    case 'm': return Padded(time.Minute(), width);
    case 's': return Padded(time.Second(), width);
    // All seven digits are written before the cut, which keeps leading zeros and does not round:
    // 0.0456 s is "0456000", so "fff" gives "045".
    case 'f': return Padded(time.Ticks() % TimeSpan::TICKS_PER_SECOND, FRACTION_DIGITS).substr(0, width);
    case 't': return time.Hour() < 12 ? "AM" : "PM";
    case 'z': return ZoneText(time, width);
    default: return std::string(run);
    }
}

std::string FillPattern(DateTime time, std::string_view pattern, const Culture& culture) {
    std::string text;
    while (!pattern.empty()) {
        const bool quoted = pattern.front() == '\'';
        // A quoted run stops before its closing quote, and a run that reaches the end of the
        // pattern gives npos, which substr takes as the rest.
        const std::size_t end = quoted ? pattern.find('\'', 1) : pattern.find_first_not_of(pattern.front());
        const std::string_view run = pattern.substr(0, end);
        text += quoted ? std::string(run.substr(1)) : FieldText(time, run, culture);
        // Steps over the closing quote too. The limit covers a quote that is never closed, whose
        // text runs to the end.
        pattern.remove_prefix(std::min(pattern.size(), run.size() + (quoted ? 1 : 0)));
    }
    return text;
}

// Seven decimals keep every tick. The "Z" and "T" are copied because the field letters are matched
// by case, and a local time carries its offset, so Parse gives back the same instant as UTC.
std::string_view RoundTripPattern(DateTimeKind kind) {
    switch (kind) {
    case DateTimeKind::Utc: return "yyyy-MM-ddTHH:mm:ss.fffffffZ";
    case DateTimeKind::Local: return "yyyy-MM-ddTHH:mm:ss.fffffffzzz";
    default: return "yyyy-MM-ddTHH:mm:ss.fffffff";
    }
}

/// Reads ISO 8601. Text that does not fit throws std::out_of_range, as a date that does not exist does.
class IsoReader {
public:
    explicit IsoReader(std::string_view text) : m_rest(text) {}

    DateTime Read() {
        DateTime time = Date();
        // A zone is looked for only after a time, so a date followed by "Z" fails the check for
        // leftover text.
        if (Take("T ")) {
            time += TimeOfDay();
            time = WithZone(time);
        }
        Require(m_rest.empty());
        return time;
    }

private:
    DateTime Date() {
        const int year = Number(4);
        Require(Take("-"));
        const int month = Number(2);
        Require(Take("-"));
        return {year, month, Number(2)};
    }

    TimeSpan TimeOfDay() {
        const int hour = Number(2);
        Require(Take(":"));
        const int minute = Number(2);
        const int second = Take(":") ? Number(2) : 0;
        // Going through the DateTime constructor checks the ranges, so hour 24 throws like any
        // other misfit.
        return DateTime(1, 1, 1, hour, minute, second).TimeOfDay() + (Take(".,") ? Fraction() : TimeSpan());
    }

    TimeSpan Fraction() {
        std::int64_t ticks = 0;
        // The weight starts at a tenth of a second, so ".5" adds 5,000,000 ticks. After the
        // seventh digit it is 0, and further digits are consumed without effect.
        for (std::int64_t weight = TimeSpan::TICKS_PER_SECOND / 10; AtDigit(); weight /= 10) {
            ticks += Number(1) * weight;
        }
        return TimeSpan(ticks);
    }

    DateTime WithZone(DateTime time) {
        m_rest = Trim(m_rest);
        // The sign is noted before Take removes it.
        const int sign = m_rest.starts_with('-') ? -1 : 1;
        if (!Take("+-")) {
            return Take("Z") ? time.WithKind(DateTimeKind::Utc) : time;
        }
        const int hours = Number(2);
        // Accepts "+02", "+0200" and "+02:00". The offset is then subtracted to reach UTC:
        // 14:30+02:00 becomes 12:30.
        const int minutes = Take(":") || AtDigit() ? Number(2) : 0;
        return time.AddMinutes(-sign * (hours * 60 + minutes)).WithKind(DateTimeKind::Utc);
    }

    int Number(int digits) {
        int number = 0;
        for (; digits > 0; --digits) {
            Require(AtDigit());
            number = number * 10 + (m_rest.front() - '0');
            m_rest.remove_prefix(1);
        }
        return number;
    }

    bool AtDigit() const { return m_rest.find_first_of("0123456789") == 0; }

    // Removes at most one character, which may be any of those given. On empty text the search
    // gives npos, so nothing is taken.
    bool Take(std::string_view anyOf) {
        const bool found = m_rest.find_first_of(anyOf) == 0;
        m_rest.remove_prefix(found ? 1 : 0);
        return found;
    }

    static void Require(bool fits) {
        if (!fits) {
            throw std::out_of_range("Not an ISO 8601 date");
        }
    }

    std::string_view m_rest;
};

} // namespace

std::optional<DateTime> DateTime::Parse(std::string_view text, const Culture& culture) {
    try {
        return IsoReader(Trim(text)).Read();
    } catch (const std::out_of_range&) {
        return culture.ParseDate(Trim(text));
    }
}

std::string DateTime::ToString(std::string_view format, const Culture& culture) const {
    if (format.size() > 1) {
        return FillPattern(*this, format, culture);
    }
    // An empty format counts as "G".
    switch (format.empty() ? 'G' : format.front()) {
    case 'd': return culture.ShortDate(*this);
    case 'D': return culture.LongDate(*this);
    case 't': return culture.ShortTime(*this);
    case 'T': return culture.LongTime(*this);
    case 'g': return culture.ShortDate(*this) + " " + culture.ShortTime(*this);
    case 'G': return culture.ShortDate(*this) + " " + culture.LongTime(*this);
    case 's': return FillPattern(*this, "yyyy-MM-ddTHH:mm:ss", culture);
    case 'o': return FillPattern(*this, RoundTripPattern(m_kind), culture);
    default: throw FormatError(Format("'{0}' is not a date format", format));
    }
}

} // namespace vusk
