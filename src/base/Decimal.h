#pragma once

#include <array>
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vusk {

/// An exact decimal fraction, for prices and stored values: a 96-bit whole number, a sign and 0 to 28 decimals.
/// It is kept, compared and converted, but has no arithmetic. 1.0 equals 1.00, though each keeps its own text.
class Decimal {
public:
    /// The low, middle and high words of the whole number, then the scale in bits 16 to 23 and the sign in bit 31.
    using Words = std::array<std::uint32_t, 4>;

    Decimal() = default;

    static Decimal FromInt64(std::int64_t value);
    static Decimal FromUInt64(std::uint64_t value);
    /// Keeps 15 significant digits. Nothing for not-a-number and for what is too large.
    static std::optional<Decimal> FromDouble(double value);
    /// Nothing when the last word has a scale above 28 or a stray bit.
    static std::optional<Decimal> FromWords(const Words& words);
    /// Reads a sign, digits and a '.'. Decimals that do not fit are dropped; a whole part that does not gives nothing.
    static std::optional<Decimal> Parse(std::string_view text);

    Words ToWords() const;
    double ToDouble() const;
    std::string ToString() const;

    /// The nearest whole number, halves going to the even one.
    Decimal Round() const;

    std::weak_ordering operator<=>(const Decimal& other) const;
    bool operator==(const Decimal& other) const { return (*this <=> other) == 0; }

private:
    Decimal(__uint128_t digits, int scale, bool negative) : m_digits(digits), m_scale(scale), m_negative(negative) {}

    __uint128_t m_digits = 0;
    int m_scale = 0;
    bool m_negative = false;
};

} // namespace vusk
