#pragma once

#include "base/Culture.h"
#include "base/DateTime.h"
#include "base/Decimal.h"
#include "base/Enum.h"

#include <concepts>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>

namespace vusk::Vorlan {

/// The kinds of Value. Saved files hold these numbers. No Value is ever an Object, a DBNull or a Byte.
VUSK_ENUM(TypeCode, Empty, Object, DBNull, Boolean, Char, SByte, Byte, Int16, UInt16, Int32, UInt32, Int64, UInt64,
          Single, Double, Decimal, DateTime, String = 18);

/// A Value was read as a kind that it is not, or cannot become.
class InvalidCast : public std::runtime_error {
public:
    InvalidCast(TypeCode held, TypeCode wanted);
};

template <class T, class... Kinds>
concept OneOf = (std::same_as<T, Kinds> || ...);

/// The types that a Value holds as they are.
template <class T>
concept ValueKind = OneOf<T, bool, char16_t, std::int8_t, std::int16_t, std::uint16_t, std::int32_t, std::uint32_t,
                          std::int64_t, std::uint64_t, float, double, Decimal, DateTime, std::string>;

/// One flag, character, number, date or text in the store. Its kind is the C++ type that it was made from, so 5, 5u,
/// 5.0f and 5.0 all differ. An enum must be cast to the integer that is to be saved.
///
/// There are three ways to hold nothing: Empty, a null text, and Missing, which is what an Empty is after a restart.
class Value {
public:
    Value() = default;

    template <ValueKind T>
    Value(T datum) : m_data(std::in_place_type<T>, std::move(datum)) {}
    Value(std::same_as<std::uint8_t> auto byte) : Value(std::int16_t{byte}) {}
    Value(std::string_view text) : Value(std::string(text)) {}
    Value(const char* text) : m_data(text ? Datum(std::string(text)) : Datum(Nothing::NullText)) {}

    static Value Missing();

    TypeCode GetTypeCode() const;
    bool IsMissing() const { return Is(Nothing::Missing); }
    bool IsNullText() const { return Is(Nothing::NullText); }
    bool HasData() const { return !std::holds_alternative<Nothing>(m_data); }

    /// Converts. Nothing becomes zero or "", fractions round to even, and texts go through the culture. Throws
    /// std::overflow_error, FormatError for a text that does not parse, or InvalidCast.
    template <class T>
        requires ValueKind<T> || std::same_as<T, std::uint8_t>
    T As(const Culture& culture = Culture::Device()) const;

    /// Never converts: null unless the datum is exactly a T.
    template <ValueKind T>
    const T* GetIf() const {
        return std::get_if<T>(&m_data);
    }

    /// Never converts: throws InvalidCast unless the datum is exactly a T.
    template <ValueKind T>
    const T& ToType() const {
        if (!GetIf<T>()) {
            throw InvalidCast(GetTypeCode(), Value(T{}).GetTypeCode());
        }
        return *GetIf<T>();
    }

    /// Data of different kinds are never equal. Not-a-number equals itself, and Empty equals a null text.
    bool operator==(const Value& other) const;

    enum class Nothing { Empty, Missing, NullText };
    using Datum =
        std::variant<Nothing, bool, char16_t, std::int8_t, std::int16_t, std::uint16_t, std::int32_t, std::uint32_t,
                     std::int64_t, std::uint64_t, float, double, Decimal, DateTime, std::string>;

    const Datum& Data() const { return m_data; }

private:
    bool Is(Nothing kind) const { return !HasData() && std::get<Nothing>(m_data) == kind; }

    Datum m_data;
};

} // namespace vusk::Vorlan
