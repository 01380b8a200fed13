/*
 * Turns amounts into a number and a suffix for display. The number is first built with English
 * marks, its zero fraction is then dropped if asked, and only at the end are the marks swapped for
 * those of the culture. Small amounts are written out, larger ones get a translated word or letter
 * pair, and the largest an exponent. The overloads without a culture argument use the current one.
 */
#include "game/app/format/NumberFormatter.h"

#include "base/Numbers.h"
#include "base/Strings.h"
#include "vorlan/core/ZVKLog.h"
#include "vorlan/localisation/Localisation.h"
#include "vorlan/localisation/LocalisationCultureInfo.h"

namespace vusk::game::NumberFormatter {
namespace {

using Vorlan::Localisation;
using Vorlan::LocalisationCultureInfo;
using Vorlan::ZVKLog;

/// One word for each power of a thousand from a million up. "AA" to "ZZ" follow them.
constexpr std::string_view SUFFIX_WORDS[] = {"Million",           "Billion",
                                             "Trillion",          "Quadrillion",
                                             "Quintillion",       "Sextillion",
                                             "Septillion",        "Octillion",
                                             "Nonillion",         "Decillion",
                                             "Undecillion",       "Duodecillion",
                                             "Tredecillion",      "Quattuordecillion",
                                             "Quindecillion",     "Sexdecillion",
                                             "Septdecillion",     "Octodecillion",
                                             "Novemdecillion",    "Vigintillion",
                                             "Unvigintillion",    "Duovigintillion",
                                             "Trevigintillion",   "Quattuorvigintillion",
                                             "Quinvigintillion",  "Sexvigintillion",
                                             "Septvigintillion",  "Octovigintillion",
                                             "Novemvigintillion", "Trigintillion",
                                             "Untrigintillion",   "Duotrigintillion",
                                             "Tretrigintillion",  "Quattuortrigintillion",
                                             "Quintrigintillion", "Sextrigintillion"};

// Compared with the absolute amount, so negative amounts fall into the same bands. Decimals are
// shown below the first limit, whole numbers below the second, suffixes below the third and
// exponents from there on.
constexpr double FIRST_WITHOUT_DECIMALS = 1e3;
constexpr double FIRST_WITH_SUFFIX = 1e6;
constexpr double FIRST_WITH_EXPONENT = 1e190;

struct Scientific {
    double mantissa;
    int exponent;
};

/// Goes through text so that the exponent is that of the rounded amount: 999,999,999 is a billion.
Scientific ToScientific(double amount, std::string_view format) {
    // The format must be a lower-case "e" format and the amount finite, since the text is split at
    // the 'e' and both halves must parse or this throws. With "e4", 12,345,678 becomes 1.2346 and
    // 7.
    const std::vector<std::string> pieces = Split(FormatValue(amount, format), 'e');
    return {ParseDouble(pieces.at(0)).value(), ParseInt(pieces.at(1)).value()};
}

std::string SuffixKey(int exponent, bool shortSuffix) {
    // Exponents 6 to 8 give index 0, "Million", and 9 to 11 give index 1. The 36 words last up to
    // exponent 113; 114 gives letter 0, "AA". Below the exponent limit the letter ends at 25,
    // "ZZ", even when rounding lifts the exponent to 190.
    const int index = exponent / 3 - 2;
    const auto letter = static_cast<int>(index - std::ssize(SUFFIX_WORDS));
    const std::string name =
        letter < 0 ? std::string(SUFFIX_WORDS[index]) : std::string(2, static_cast<char>('A' + letter));
    // The result is a translation key, such as "SUFFIX_Million_SHORT", so the words in the table
    // must match the keys of the localisation data.
    return "SUFFIX_" + name + (shortSuffix ? "_SHORT" : "");
}

NumberComponents InEnglishMarks(double amount, int precision, bool shortSuffix) {
    const std::string format = "N" + std::to_string(precision);
    const double size = std::abs(amount);
    if (size < FIRST_WITH_SUFFIX) {
        return {FormatValue(amount, size < FIRST_WITHOUT_DECIMALS ? format : "N0"), ""};
    }
    if (size < FIRST_WITH_EXPONENT) {
        const auto [mantissa, exponent] = ToScientific(amount, "e4");
        // The remainder moves the point so that one to three digits stand before it: 1.2346 with
        // exponent 7 is multiplied by 10 and shown as 12.35 at precision 2, with the suffix for a
        // million.
        return {FormatValue(mantissa * std::pow(10.0, exponent % 3), format),
                Localisation::Translate(SuffixKey(exponent, shortSuffix))};
    }
    if (std::isfinite(amount)) {
        const auto [mantissa, exponent] = ToScientific(amount, "e2");
        // No regrouping by thousands here: 2.5e200 at precision 2 gives "2.50" and "E+200",
        // followed by the translated word unless the short form is wanted.
        return {FormatValue(mantissa, format),
                Format("E+{0}{1}", exponent, shortSuffix ? "" : Localisation::Translate("SUFFIX_ILLION"))};
    }
    // NaN fails every comparison above and infinity exceeds every limit, so both end here with
    // default components.
    ZVKLog::Warning("Could not split components for string: {0}", amount);
    return {};
}

// Swaps both marks in a single pass, so that a mark just written is not replaced again: "1,234.5"
// with "." and ',' becomes "1.234,5". The group is a string because a no-break space takes more
// than one byte in UTF-8.
std::string WithMarks(std::string_view english, std::string_view group, char point) {
    std::string text;
    for (const char character : english) {
        if (character == ',') {
            text += group;
        } else {
            text += character == '.' ? point : character;
        }
    }
    return text;
}

std::string InMarksOf(const Culture& culture, std::string_view english) {
    constexpr std::string_view NO_BREAK_SPACE = "\u00A0";
    // This culture gets fixed marks, whatever separators it reports.
    if (culture.Name() == "nb-NO") {
        return WithMarks(english, ".", ',');
    }
    const std::string& group = culture.CurrencyGroupSeparator();
    // Only a decimal comma paired with a point or a no-break space as group mark is converted. Any
    // other pair leaves the English text as it is.
    const bool known = culture.CurrencyDecimalSeparator() == "," && (group == "." || group == NO_BREAK_SPACE);
    return known && culture != LocalisationCultureInfo::EnglishCultureInfo() ? WithMarks(english, group, ',')
                                                                             : std::string(english);
}

} // namespace

NumberComponents GetNumberComponents(const Culture& culture, double amount, int precision, bool shortSuffix,
                                     bool removeTrailingZeroes) {
    if (precision > MAX_PRECISION) {
        ZVKLog::Error("Do not support precision higher than {0}. Increase this in NumberFormatter()", MAX_PRECISION);
    }
    // Too high a precision is logged and lowered to the maximum, while a negative one becomes 0
    // without a message.
    precision = std::clamp(precision, 0, MAX_PRECISION);
    NumberComponents components = InEnglishMarks(amount, precision, shortSuffix);

    // This comes before the marks change, while a fraction cannot be mistaken for a group of thousands.
    const std::string zeroFraction = "." + std::string(std::max(precision, 2), '0');
    // Only a fraction made up wholly of zeroes goes: at precision 2, "5.00" becomes "5" but "5.50"
    // stays.
    if (removeTrailingZeroes && components.Number.ends_with(zeroFraction)) {
        components.Number.resize(components.Number.size() - zeroFraction.size());
    }
    components.Number = InMarksOf(culture, components.Number);
    return components;
}

NumberComponents GetNumberComponents(double amount, int precision, bool shortSuffix, bool removeTrailingZeroes) {
    return GetNumberComponents(LocalisationCultureInfo::CultureInfo(), amount, precision, shortSuffix,
                               removeTrailingZeroes);
}

std::string CurrencyToString(double amount, int precision, bool shortSuffix, bool removeTrailingZeroes) {
    return GetNumberComponents(amount, precision, shortSuffix, removeTrailingZeroes).Full();
}

std::string ToStringStandard(const FormatArg& number, std::string_view format) {
    return LocaliseNumberMarkings(number.Text(format));
}

// The text must still have English marks. With a decimal comma and a point for groups, a second
// pass would turn "1.234,5" back into "1,234.5".
std::string LocaliseNumberMarkings(std::string_view english) {
    return InMarksOf(LocalisationCultureInfo::CultureInfo(), english);
}

} // namespace vusk::game::NumberFormatter
