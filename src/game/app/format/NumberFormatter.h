#pragma once

#include "base/Format.h"

/// Turns amounts into what the player reads: "12.50", "123,457", "1.23 Million", "3.20 CC", "1.00 E+200illion".
///
/// A number is always written in English first, and its marks are then exchanged for those of the current language.
/// Not-a-number and infinities give an empty text.
namespace vusk::game::NumberFormatter {

inline constexpr int DEFAULT_PRECISION = 2;
inline constexpr int MAX_PRECISION = 4;

/// An amount in two pieces, for showing in two labels.
struct NumberComponents {
    std::string Number;
    /// Empty below a million.
    std::string Suffix;

    std::string Full() const { return Suffix.empty() ? Number : Number + " " + Suffix; }
};

/// `precision` counts decimals, of which amounts from a thousand to a million show none. `removeTrailingZeroes`
/// drops a fraction of two or more zeros, and nothing else: 1.50 and 1.0 stay.
NumberComponents GetNumberComponents(double amount, int precision = DEFAULT_PRECISION, bool shortSuffix = false,
                                     bool removeTrailingZeroes = false);
/// The same with the marks of a given culture.
NumberComponents GetNumberComponents(const Culture& culture, double amount, int precision, bool shortSuffix,
                                     bool removeTrailingZeroes);

std::string CurrencyToString(double amount, int precision = DEFAULT_PRECISION, bool shortSuffix = false,
                             bool removeTrailingZeroes = false);
/// A whole amount shows no decimals unless they are asked for.
std::string CurrencyToString(std::integral auto amount, int precision = 0, bool shortSuffix = false,
                             bool removeTrailingZeroes = false) {
    return CurrencyToString(static_cast<double>(amount), precision, shortSuffix, removeTrailingZeroes);
}

/// A number in one of Format's forms, never with a suffix.
std::string ToStringStandard(const FormatArg& number, std::string_view format = "N0");

/// Exchanges the English marks for those of the current language. Only two other conventions are known, "1.234,5"
/// and "1 234,5" with a no-break space; any other culture keeps the English marks.
std::string LocaliseNumberMarkings(std::string_view english);

} // namespace vusk::game::NumberFormatter
