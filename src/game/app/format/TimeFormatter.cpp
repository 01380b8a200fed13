/*
 * Splits a duration into days, hours, minutes and seconds, keeps the largest unit above zero with
 * the one below it, and has the result translated. Both Units::Of overloads feed TimeFormat, which
 * asks PhraseFor for a key and its parameters. The two date functions stand apart and use no
 * translation key.
 */
#include "game/app/format/TimeFormatter.h"

#include "game/app/format/NumberFormatter.h"
#include "vorlan/core/MathsUtils.h"
#include "vorlan/localisation/Localisation.h"

namespace vusk::game::TimeFormatter {

Units Units::Of(double seconds, int precision) {
    constexpr double MINUTE = 60;
    constexpr double HOUR = 60 * MINUTE;
    constexpr double DAY = 24 * HOUR;
    return {.days = std::floor(seconds / DAY),
            .hours = std::floor(std::fmod(seconds, DAY) / HOUR),
            .minutes = std::floor(std::fmod(seconds, HOUR) / MINUTE),
            .seconds = Vorlan::MathsUtils::Truncate(std::fmod(seconds, MINUTE), precision)};
}

Units Units::Of(TimeSpan span) {
    return {.days = static_cast<double>(span.Days()),
            .hours = static_cast<double>(span.Hours()),
            .minutes = static_cast<double>(span.Minutes()),
            .seconds = static_cast<double>(span.Seconds())};
}

Phrase PhraseFor(Units time, bool useShort, int precision) {
    // In the marks of the language the text is written in, as every other number is, not in the device's.
    const auto last = [precision](double count) {
        return NumberFormatter::ToStringStandard(count, "N" + std::to_string(precision));
    };
    // The first unit above zero wins and the smaller ones are lost: 1 day, 2 hours and 3 minutes
    // gives 1 and "2". Exactly one day still shows its "0" hours.
    if (time.days > 0) {
        return {"TIME_FORMATTED_DAYS_HOURS_SHORT", {time.days, last(time.hours)}};
    }
    if (time.hours > 0) {
        return {useShort ? "TIME_FORMATTED_HOURS_MINUTES_SHORT" : "TIME_FORMATTED_HOURS_MINUTES",
                {time.hours, last(time.minutes)}};
    }
    if (time.minutes > 0) {
        return {"TIME_FORMATTED_MINUTES_SECONDS_SHORT", {time.minutes, last(time.seconds)}};
    }
    // A duration of zero ends here as well, so there is always a phrase.
    return {useShort ? "TIME_FORMATTED_SECONDS_SHORT" : "TIME_FORMATTED_SECONDS", {last(time.seconds)}};
}

std::string TimeFormat(Units time, bool useShort, int precision) {
    const Phrase phrase = PhraseFor(time, useShort, precision);
    return Vorlan::Localisation::TranslateWithParameter(phrase.key, phrase.parameters);
}

std::string TimeToString(double seconds, int precision) {
    return TimeFormat(Units::Of(seconds, precision), true, precision);
}

std::string TimeToString(TimeSpan span, int precision) {
    return TimeFormat(Units::Of(span), true, precision);
}

std::string TimeToStringLong(TimeSpan span, int precision) {
    return TimeFormat(Units::Of(span), false, precision);
}

std::string LongDateTimeString(DateTime time) {
    return Format(Culture::Device(), "{0:D}@{0:T}", time);
}

std::string LocalLongDateTimeString(DateTime time) {
    return LongDateTimeString(time.ToLocalTime());
}

} // namespace vusk::game::TimeFormatter
