#pragma once

#include <concepts>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vusk {

/// The names and values of an enum, in the order of their declaration. VUSK_ENUM makes one for each enum.
class EnumTable {
public:
    struct Entry {
        std::string_view name;
        int value;
    };

    /// Reads the text of an enumerator list, which must outlive the table. An initialiser may use whole numbers,
    /// earlier names, brackets and the operators - ~ + << & |; anything else throws std::logic_error.
    explicit EnumTable(std::string_view declaration);

    std::span<const Entry> Entries() const { return m_entries; }
    bool IsDefined(int value) const;

    /// The value of a name, or of several joined by '|'. Case matters.
    std::optional<int> Parse(std::string_view text) const;

    /// The first name that has this value, else its digits.
    std::string NameOf(int value) const;

    /// As NameOf, but a value without a name of its own is spelled "A|B" where its bits have names.
    std::string FlagsOf(int value) const;

    /// "A, B, C", for error messages.
    std::string Names() const;

private:
    std::vector<Entry> m_entries;
};

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires(E value) {
    { DescribeEnum(value) } -> std::same_as<const EnumTable&>;
};

template <class E>
concept FlagsEnum = NamedEnum<E> && requires(E value) { value | value; };

template <NamedEnum E>
std::string ToString(E value) {
    const EnumTable& table = DescribeEnum(value);
    return FlagsEnum<E> ? table.FlagsOf(static_cast<int>(value)) : table.NameOf(static_cast<int>(value));
}

/// The enumerator with this name. Only flags may be joined by '|'.
template <NamedEnum E>
std::optional<E> ParseEnum(std::string_view text) {
    if (!FlagsEnum<E> && text.find('|') != std::string_view::npos) {
        return std::nullopt;
    }
    const std::optional<int> value = DescribeEnum(E{}).Parse(text);
    return value ? std::optional(static_cast<E>(*value)) : std::nullopt;
}

/// Whether a value, perhaps cast from a stored number, is one of the enumerators.
template <NamedEnum E>
bool IsDefined(E value) {
    return DescribeEnum(value).IsDefined(static_cast<int>(value));
}

/// Every enumerator, in the order of declaration.
template <NamedEnum E>
std::vector<E> EnumValues() {
    std::vector<E> values;
    for (const EnumTable::Entry& entry : DescribeEnum(E{}).Entries()) {
        values.push_back(static_cast<E>(entry.value));
    }
    return values;
}

} // namespace vusk

#define VUSK_DETAIL_ENUM(linkage, Name, text, ...)                                                                     \
    enum class Name : int { __VA_ARGS__ };                                                                             \
    [[maybe_unused]] linkage const ::vusk::EnumTable& DescribeEnum(Name) {                                             \
        static const ::vusk::EnumTable TABLE(text);                                                                    \
        return TABLE;                                                                                                  \
    }                                                                                                                  \
    static_assert(true)

/// Declares an enum class that knows its names: `VUSK_ENUM(Side, Left, Right = 3);`
#define VUSK_ENUM(Name, ...) VUSK_DETAIL_ENUM(inline, Name, #__VA_ARGS__, __VA_ARGS__)

/// VUSK_ENUM for use inside a class.
#define VUSK_NESTED_ENUM(Name, ...) VUSK_DETAIL_ENUM(friend, Name, #__VA_ARGS__, __VA_ARGS__)

/// Gives an enum bit operators and HasFlag. It goes at namespace scope, for a nested enum after its class.
#define VUSK_FLAGS(Name)                                                                                               \
    [[maybe_unused]] constexpr Name operator|(Name a, Name b) {                                                        \
        return static_cast<Name>(static_cast<int>(a) | static_cast<int>(b));                                           \
    }                                                                                                                  \
    [[maybe_unused]] constexpr Name operator&(Name a, Name b) {                                                        \
        return static_cast<Name>(static_cast<int>(a) & static_cast<int>(b));                                           \
    }                                                                                                                  \
    [[maybe_unused]] constexpr Name operator~(Name a) {                                                                \
        return static_cast<Name>(~static_cast<int>(a));                                                                \
    }                                                                                                                  \
    [[maybe_unused]] constexpr Name& operator|=(Name& a, Name b) {                                                     \
        return a = a | b;                                                                                              \
    }                                                                                                                  \
    [[maybe_unused]] constexpr Name& operator&=(Name& a, Name b) {                                                     \
        return a = a & b;                                                                                              \
    }                                                                                                                  \
    [[maybe_unused]] constexpr bool HasFlag(Name value, Name flag) {                                                   \
        return (value & flag) == flag;                                                                                 \
    }                                                                                                                  \
    static_assert(true)
