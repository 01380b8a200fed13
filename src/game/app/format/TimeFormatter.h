#pragma once

#include "base/Format.h"

/// Turns a duration into what the player reads: its largest unit and the next one down, such as "2m 5s".
/// `precision` is the number of decimals on the last unit. Nothing is rounded up.
namespace vusk::game::TimeFormatter {

std::string TimeToString(double seconds, int precision = 0);
std::string TimeToString(TimeSpan span, int precision = 0);

/// Spells the units out, for hours with minutes and for seconds alone. The other two forms are always short.
std::string TimeToStringLong(TimeSpan span, int precision = 0);

/// A duration as a clock would show it.
struct Units {
    double days = 0;
    double hours = 0;
    double minutes = 0;
    double seconds = 0;

    static Units Of(double seconds, int precision);
    static Units Of(TimeSpan span);
};

/// A duration that has yet to be translated.
struct Phrase {
    std::string key;
    std::vector<FormatArg> parameters;
};

Phrase PhraseFor(Units time, bool useShort, int precision = 0);
std::string TimeFormat(Units time, bool useShort, int precision = 0);

/// "long date@long time" in the device's culture, as the date reads or converted to local time.
std::string LongDateTimeString(DateTime time);
std::string LocalLongDateTimeString(DateTime time);

} // namespace vusk::game::TimeFormatter
