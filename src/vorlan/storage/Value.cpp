/*
 * Reads a stored value as the type that the caller asks for. Value::As visits the variant, and
 * Convert picks the way at compile time from the held and the wanted type: numbers go through
 * ConvertNumber, and text through TryParse. Text that cannot be read throws FormatError, a number
 * out of range std::overflow_error, and a pair of types with no conversion InvalidCast.
 */
#include "vorlan/storage/Value.h"

#include "base/Format.h"
#include "base/Numbers.h"
#include "base/Strings.h"
#include "base/Utf8.h"

#include <cmath>
#include <limits>

namespace vusk::Vorlan {

namespace {

/// Holds every integer kind, signed or not.
using Whole = __int128_t;

// C++ counts bool and char16_t as integral, but here they are kinds with conversion rules of their
// own.
template <class T>
concept Integer = std::integral<T> && !OneOf<T, bool, char16_t>;

template <class T>
concept Number = Integer<T> || OneOf<T, float, double, Decimal>;

[[noreturn]] void ThrowOverflow() {
    throw std::overflow_error("A stored value does not fit the type that it is read as");
}

Whole RoundToWhole(std::integral auto number) {
    return number;
}

Whole RoundToWhole(double number) {
    // Written as a negation so that NaN, which fails every comparison, throws too. The bound lies
    // below the largest Whole, about 1.7e38, so the cast cannot overflow.
    if (!(std::abs(number) < 1e30)) {
        ThrowOverflow();
    }
    return static_cast<Whole>(Round(number));
}

Whole RoundToWhole(const Decimal& number) {
    // The magnitude comes in three 32-bit words and the sign from the comparison. For -5000000000,
    // middle is 1 and low is 705032704, which gives 4294967296 + 705032704 before it is negated.
    const auto [low, middle, high, flags] = number.Round().ToWords();
    const Whole magnitude = Whole{high} << 64 | Whole{middle} << 32 | low;
    return number < Decimal() ? -magnitude : magnitude;
}

template <class To, class From>
To ConvertNumber(const From& number) {
    if constexpr (std::same_as<To, bool>) {
        return number != From{};
    } else if constexpr (std::integral<To>) {
        // The range is checked in 128 bits, where nothing wraps: -1 read as std::uint8_t stays -1,
        // is below 0 and throws instead of becoming 255.
        const Whole whole = RoundToWhole(number);
        if (whole < std::numeric_limits<To>::min() || whole > std::numeric_limits<To>::max()) {
            ThrowOverflow();
        }
        return static_cast<To>(whole);
    } else if constexpr (std::same_as<From, Decimal>) {
        return static_cast<To>(number.ToDouble());
    } else if constexpr (std::floating_point<To>) {
        return static_cast<To>(number);
    } else if constexpr (std::integral<From>) {
        return std::is_signed_v<From> ? Decimal::FromInt64(number) : Decimal::FromUInt64(number);
    } else {
        const auto decimal = Decimal::FromDouble(number);
        if (!decimal) {
            ThrowOverflow();
        }
        return *decimal;
    }
}

template <class To>
std::optional<To> TryParse(const std::string& text, const Culture& culture) {
    if constexpr (std::same_as<To, bool>) {
        return ParseBool(text);
    } else if constexpr (std::same_as<To, DateTime>) {
        return DateTime::Parse(text, culture);
    } else if constexpr (std::same_as<To, char16_t>) {
        const std::u16string units = ToUtf16(text);
        return units.size() == 1 ? std::optional(units[0]) : std::nullopt;
    } else if constexpr (Integer<To>) {
        // Text with a point is refused even when it is a whole number, such as "5.0". "300" read
        // as std::uint8_t does parse, so it ends in ThrowOverflow rather than in an empty result.
        const auto number = text.find('.') == std::string::npos ? Decimal::Parse(text) : std::nullopt;
        return number ? std::optional(ConvertNumber<To>(*number)) : std::nullopt;
    } else {
        // Group separators must go first. Where they are "." and the decimal separator is ",",
        // "1.234,5" becomes "1234,5" and then "1234.5"; the other way round it would end as
        // "12345".
        const std::string plain =
            Replace(Replace(text, culture.NumberGroupSeparator(), ""), culture.NumberDecimalSeparator(), ".");
        if constexpr (std::same_as<To, Decimal>) {
            return Decimal::Parse(plain);
        } else {
            return ParseDouble(plain);
        }
    }
}

template <class To, class From>
To Convert(const From& datum, const Culture& culture) {
    constexpr bool BETWEEN_NUMBERS = (Number<From> || OneOf<From, bool>) && (Number<To> || OneOf<To, bool>);
    // A char16_t converts to and from integers only; with bool, a floating-point type or Decimal
    // it ends in InvalidCast.
    constexpr bool BY_CODE_UNIT = (OneOf<From, char16_t> && Integer<To>) || (Integer<From> && OneOf<To, char16_t>);

    if constexpr (std::same_as<From, To>) {
        return datum;
    } else if constexpr (std::same_as<From, Value::Nothing>) {
        // Null and missing values read as the default of the wanted type, such as 0, false or an
        // empty string.
        return To{};
    } else if constexpr (std::same_as<From, std::string>) {
        const std::optional<To> parsed = TryParse<To>(datum, culture);
        return parsed ? *parsed
                      : throw FormatError(Format("\"{0}\" cannot be read as {1}", datum, Value(To{}).GetTypeCode()));
    } else if constexpr (std::same_as<To, std::string> && std::same_as<From, char16_t>) {
        return ToUtf8(std::u16string_view(&datum, 1));
    } else if constexpr (std::same_as<To, std::string>) {
        return FormatValue(datum, {}, culture);
    } else if constexpr (BETWEEN_NUMBERS || BY_CODE_UNIT) {
        return ConvertNumber<To>(datum);
    } else {
        throw InvalidCast(Value(datum).GetTypeCode(), Value(To{}).GetTypeCode());
    }
}

} // namespace

InvalidCast::InvalidCast(TypeCode held, TypeCode wanted)
    : runtime_error(Format("A stored {0} cannot be read as {1}", held, wanted)) {}

Value Value::Missing() {
    Value value;
    value.m_data = Nothing::Missing;
    return value;
}

TypeCode Value::GetTypeCode() const {
    using enum TypeCode;
    // Indexed by the position of the alternative in Datum, so the order must match. The assertion
    // below checks only the count.
    constexpr TypeCode CODES[] = {Empty, Boolean, Char,   SByte,  Int16,   UInt16,   Int32, UInt32,
                                  Int64, UInt64,  Single, Double, Decimal, DateTime, String};
    static_assert(std::size(CODES) == std::variant_size_v<Datum>);
    return IsNullText() ? String : CODES[m_data.index()];
}

bool Value::operator==(const Value& other) const {
    if (!HasData() && !other.HasData()) {
        return IsMissing() == other.IsMissing();
    }
    // NaN differs from itself, so two NaNs of the same kind are matched here; otherwise
    // ListValue::IndexOf could never find one.
    const auto isNotANumber = [](const Datum& datum) { return datum != datum; };
    return m_data == other.m_data ||
           (m_data.index() == other.m_data.index() && isNotANumber(m_data) && isNotANumber(other.m_data));
}

// std::uint8_t is let in separately: it has no code among the stored kinds, but values can be read
// as it.
template <class T>
    requires ValueKind<T> || std::same_as<T, std::uint8_t>
T Value::As(const Culture& culture) const {
    return std::visit([&](const auto& datum) { return Convert<T>(datum, culture); }, m_data);
}

// The body of As is visible only in this source file, so a type that other files read values as
// needs its line here, or they fail to link.
template bool Value::As(const Culture&) const;
template char16_t Value::As(const Culture&) const;
template std::int8_t Value::As(const Culture&) const;
template std::uint8_t Value::As(const Culture&) const;
template std::int16_t Value::As(const Culture&) const;
template std::uint16_t Value::As(const Culture&) const;
template std::int32_t Value::As(const Culture&) const;
template std::uint32_t Value::As(const Culture&) const;
template std::int64_t Value::As(const Culture&) const;
template std::uint64_t Value::As(const Culture&) const;
template float Value::As(const Culture&) const;
template double Value::As(const Culture&) const;
template Decimal Value::As(const Culture&) const;
template DateTime Value::As(const Culture&) const;
template std::string Value::As(const Culture&) const;

} // namespace vusk::Vorlan
