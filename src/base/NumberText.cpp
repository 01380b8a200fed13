#include "base/NumberText.h"

#include "base/Format.h"
#include "base/Numbers.h"
#include "base/Strings.h"

#include <algorithm>
#include <charconv>

namespace vusk {
namespace {

/// A number as decimal digits, so that rounding it is exact.
class Digits {
public:
    /// Reads "-12.5" or "-1.25e+01".
    explicit Digits(std::string_view text) : m_negative(text.starts_with('-')) {
        text.remove_prefix(m_negative ? 1 : 0);
        const std::size_t e = text.find('e');
        const std::string_view mantissa = text.substr(0, e);
        m_digits = Replace(mantissa, ".", "");
        const std::size_t zeros = std::min(m_digits.find_first_not_of('0'), m_digits.size());
        m_point = static_cast<int>(std::min(mantissa.find('.'), mantissa.size())) - static_cast<int>(zeros) +
                  (e == text.npos ? 0 : ParseInt(text.substr(e + 1)).value());
        m_digits.erase(0, zeros);
        Tidy();
    }

    int Count() const { return static_cast<int>(m_digits.size()); }
    /// The power of ten of the first digit.
    int Exponent() const { return m_digits.empty() ? 0 : m_point - 1; }
    std::string Sign() const { return m_negative ? "-" : ""; }

    /// The digits before the point, padded with zeros to a least width.
    std::string Whole(int width) const { return Slice(std::min(0, m_point - width), m_point); }
    /// The digits after the point, likewise.
    std::string Fraction(int width) const { return Slice(m_point, std::max(Count(), m_point + width)); }

    void MultiplyByPowerOfTen(int exponent) { m_point += m_digits.empty() ? 0 : exponent; }
    void RoundToDecimals(int decimals) { RoundToCount(m_point + decimals); }

    void RoundToCount(int count) {
        const bool up = At(count) >= '5';
        m_digits.resize(std::clamp(count, 0, Count()));
        if (up) {
            m_digits.erase(m_digits.find_last_not_of('9') + 1);
            if (m_digits.empty()) {
                m_digits = "0";
                ++m_point;
            }
            ++m_digits.back();
        }
        Tidy();
    }

private:
    char At(int index) const { return index >= 0 && index < Count() ? m_digits[index] : '0'; }

    std::string Slice(int from, int to) const {
        std::string slice;
        for (int index = from; index < to; ++index) {
            slice += At(index);
        }
        return slice;
    }

    void Tidy() {
        m_digits.erase(m_digits.find_last_not_of('0') + 1);
        if (m_digits.empty()) {
            m_point = 0;
            m_negative = false;
        }
    }

    /// Without zeros at either end, and so empty for zero.
    std::string m_digits;
    /// How many of the digits stand before the point. It may lie outside them.
    int m_point = 0;
    bool m_negative;
};

/// A format that is one letter and perhaps a precision. For a picture the letter is 0.
struct StandardFormat {
    explicit StandardFormat(std::string_view format) {
        if (format.empty()) {
            letter = 'G';
        } else if (const char upper = ToUpper(format.substr(0, 1)).front();
                   upper >= 'A' && upper <= 'Z' && format.size() <= 3 &&
                   format.find_first_not_of("0123456789", 1) == format.npos) {
            letter = upper;
            lowerCase = upper != format.front();
            precision = ParseInt(format.substr(1));
        }
    }

    char letter = 0;
    bool lowerCase = false;
    std::optional<int> precision;
};

struct Layout {
    int wholeWidth = 1;
    int leastDecimals = 0;
    bool grouped = false;
};

std::string Unsigned(const Digits& number, Layout layout, const Culture& culture) {
    std::string text = number.Whole(layout.wholeWidth);
    for (auto position = std::ssize(text) - 3; layout.grouped && position > 0; position -= 3) {
        text.insert(position, culture.NumberGroupSeparator());
    }
    const std::string fraction = number.Fraction(layout.leastDecimals);
    return fraction.empty() ? text : text + culture.NumberDecimalSeparator() + fraction;
}

std::string Fixed(Digits number, int decimals, bool grouped, const Culture& culture) {
    number.RoundToDecimals(decimals);
    return number.Sign() + Unsigned(number, {.leastDecimals = decimals, .grouped = grouped}, culture);
}

std::string Scientific(Digits number, int decimals, int exponentWidth, bool lowerCase, const Culture& culture) {
    number.RoundToCount(decimals + 1);
    const int exponent = number.Exponent();
    number.MultiplyByPowerOfTen(-exponent);
    return Fixed(number, decimals, false, culture) + (lowerCase ? "e" : "E") + (exponent < 0 ? "-" : "+") +
           Digits(std::to_string(exponent)).Whole(exponentWidth);
}

std::string General(Digits number, int significant, bool lowerCase, const Culture& culture) {
    constexpr int SMALLEST_PLAIN_EXPONENT = -4;
    number.RoundToCount(significant);
    if (number.Exponent() < SMALLEST_PLAIN_EXPONENT || number.Exponent() >= significant) {
        return Scientific(number, number.Count() - 1, 2, lowerCase, culture);
    }
    return number.Sign() + Unsigned(number, {}, culture);
}

/// In a picture, 0 is a digit that always shows and # one that shows when it matters. Text may stand at either end.
std::string Picture(Digits number, std::string_view picture, const Culture& culture) {
    const std::size_t first = picture.find_first_of("0#.");
    const std::size_t last = picture.find_last_of("0#");
    if (last == picture.npos) {
        return std::string(picture);
    }
    const std::string_view places = picture.substr(first, last + 1 - first);
    if (places.find_first_not_of("0#,.") != places.npos) {
        throw FormatError(Format("'{0}' has text between its digits", picture));
    }
    const std::string_view whole = places.substr(0, places.find('.'));
    const std::string_view fraction = places.substr(std::min(whole.size() + 1, places.size()));

    number.MultiplyByPowerOfTen(Contains(picture, "%") ? 2 : 0);
    number.RoundToDecimals(static_cast<int>(fraction.size()));
    const Layout layout{.wholeWidth = static_cast<int>(std::ranges::count(whole, '0')),
                        .leastDecimals = static_cast<int>(fraction.rfind('0') + 1),
                        .grouped = Contains(whole, ",")};
    return number.Sign()
        .append(picture.substr(0, first))
        .append(Unsigned(number, layout, culture))
        .append(picture.substr(last + 1));
}

/// The formats that every kind of number has. `significant` is how many digits its kind shows by default.
std::string AnyNumber(Digits number, int significant, std::string_view format, const Culture& culture) {
    const StandardFormat standard(format);
    const std::optional<int> precision = standard.precision;
    switch (standard.letter) {
    case 0: return Picture(number, format, culture);
    case 'N': return Fixed(number, precision.value_or(2), true, culture);
    case 'F': return Fixed(number, precision.value_or(2), false, culture);
    case 'P': number.MultiplyByPowerOfTen(2); return Fixed(number, precision.value_or(2), true, culture) + " %";
    case 'E': return Scientific(number, precision.value_or(6), 3, standard.lowerCase, culture);
    case 'G': return General(number, precision > 0 ? *precision : significant, standard.lowerCase, culture);
    case 'R': return General(number, significant, false, culture);
    default: throw FormatError(Format("'{0}' is not a format for this kind of number", format));
    }
}

template <class T, class... Options>
std::string Characters(T number, Options... options) {
    char buffer[32];
    return {buffer, std::to_chars(std::begin(buffer), std::end(buffer), number, options...).ptr};
}

template <std::integral T>
std::string WholeNumber(T number, std::string_view format, const Culture& culture) {
    if (format.empty()) {
        return Characters(number);
    }
    const StandardFormat standard(format);
    const int width = std::max(1, standard.precision.value_or(1));
    if (standard.letter == 'X') {
        std::string text = Characters(static_cast<std::uint64_t>(number), 16);
        text.insert(0, std::max(0, width - static_cast<int>(text.size())), '0');
        return standard.lowerCase ? text : ToUpper(text);
    }
    const Digits digits(Characters(number));
    return standard.letter == 'D' ? digits.Sign() + digits.Whole(width)
                                  : AnyNumber(digits, std::numeric_limits<T>::digits10 + 1, format, culture);
}

template <std::floating_point T>
std::string RealNumber(T number, int significant, std::string_view format, const Culture& culture) {
    if (!std::isfinite(number)) {
        return std::isnan(number) ? "NaN" : number < 0 ? "-Infinity" : "Infinity";
    }
    if (StandardFormat(format).letter == 'R') {
        const Digits shortest(Characters(number, std::chars_format::scientific));
        const int most = std::numeric_limits<T>::max_digits10;
        return AnyNumber(shortest, shortest.Count() > significant ? most : significant, format, culture);
    }
    const Digits digits(Characters(number, std::chars_format::scientific, significant - 1));
    return AnyNumber(digits, significant, format, culture);
}

} // namespace

std::string NumberText(std::int64_t number, std::string_view format, const Culture& culture) {
    return WholeNumber(number, format, culture);
}

std::string NumberText(std::uint64_t number, std::string_view format, const Culture& culture) {
    return WholeNumber(number, format, culture);
}

std::string NumberText(float number, std::string_view format, const Culture& culture) {
    return RealNumber(number, 7, format, culture);
}

std::string NumberText(double number, std::string_view format, const Culture& culture) {
    return RealNumber(number, 15, format, culture);
}

std::string NumberText(Decimal number, std::string_view format, const Culture& culture) {
    return format.empty() ? Replace(number.ToString(), ".", culture.NumberDecimalSeparator())
                          : AnyNumber(Digits(number.ToString()), 29, format, culture);
}

} // namespace vusk
