#pragma once

#include "base/Culture.h"
#include "base/DateTime.h"
#include "base/Decimal.h"
#include "base/Enum.h"

#include <array>
#include <concepts>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>

namespace vusk {

/// A pattern or a format that is malformed, or does not suit its arguments.
class FormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// A copy of one value to be formatted, which may be kept and formatted later.
///
/// Numbers and dates stay what they are. Everything else becomes text at once: "True" or "False", an enumerator's
/// name, the result of a ToString method, and an empty text for an empty optional.
class FormatArg {
public:
    FormatArg();
    FormatArg(const FormatArg& other);
    FormatArg& operator=(const FormatArg& other);
    ~FormatArg();

    FormatArg(std::string_view text);
    FormatArg(const std::string& text) : FormatArg(std::string_view(text)) {}
    FormatArg(const char* text) : FormatArg(std::string_view(text ? text : "")) {}
    FormatArg(char character) : FormatArg(std::string_view(&character, 1)) {}
    FormatArg(std::int64_t number);
    FormatArg(std::uint64_t number);
    FormatArg(float number);
    FormatArg(double number);
    FormatArg(Decimal number);
    FormatArg(DateTime time);

    template <std::same_as<bool> T>
    FormatArg(T flag) : FormatArg(flag ? "True" : "False") {}

    template <std::integral T>
        requires(!std::same_as<T, bool>)
    FormatArg(T number)
        : FormatArg(static_cast<std::conditional_t<std::is_signed_v<T>, std::int64_t, std::uint64_t>>(number)) {}

    template <NamedEnum E>
    FormatArg(E value) : FormatArg(vusk::ToString(value)) {}

    template <class T>
        requires requires(const T& object) { std::string(object.ToString()); }
    FormatArg(const T& object) : FormatArg(std::string(object.ToString())) {}

    template <class T>
    FormatArg(const std::optional<T>& value) : FormatArg(value ? FormatArg(*value) : FormatArg()) {}

    /// What a placeholder with this format gives. Text ignores the format.
    std::string Text(std::string_view format = {}, const Culture& culture = Culture::Invariant()) const;

private:
    std::variant<std::string, std::int64_t, std::uint64_t, float, double, Decimal, DateTime> m_value;
};

/// Format, for arguments that are gathered at run time.
std::string FormatList(const Culture& culture, std::string_view pattern, std::span<const FormatArg> arguments);

/// Fills placeholders of the form {index[,width][:format]}. Doubled braces stand for themselves, and a negative
/// width pads on the right. Throws FormatError for a bad pattern.
///
/// Dates take the formats of DateTime::ToString. Numbers take a letter and an optional precision:
///   N  grouped, 2 decimals by default      F  the same without grouping       P  as a percentage
///   D  a whole number padded with zeros    X  the same in hexadecimal         E  1.234560E+003
///   G  the default, plain or with an exponent                                 R  the shortest that reads back
/// or a picture such as "00", "0.##" or "#,##0.0". Except for R, a double is first cut to 15 significant digits and
/// a float to 7; halves are then rounded away from zero.
template <class... Args>
std::string Format(const Culture& culture, std::string_view pattern, const Args&... arguments) {
    const std::array<FormatArg, sizeof...(Args)> list{FormatArg(arguments)...};
    return FormatList(culture, pattern, list);
}

/// Formats in the invariant culture.
template <class... Args>
std::string Format(std::string_view pattern, const Args&... arguments) {
    return Format(Culture::Invariant(), pattern, arguments...);
}

/// One value in one format: `FormatValue(gold, "N2")`.
inline std::string FormatValue(const FormatArg& value, std::string_view format = {},
                               const Culture& culture = Culture::Invariant()) {
    return value.Text(format, culture);
}

} // namespace vusk
