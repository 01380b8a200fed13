/*
 * Keeps a decimal as an integer of up to 96 bits with a separate scale and sign, and converts it
 * to and from integers, doubles, text and four 32-bit words. The private constructor checks
 * nothing, so FromWords and Parse enforce the limits on digits and scale themselves. Conversions
 * from and to double go through text.
 */
#include "base/Decimal.h"

#include "base/Format.h"
#include "base/Numbers.h"
#include "base/Strings.h"

namespace vusk {
namespace {

constexpr int MAX_SCALE = 28;
constexpr __uint128_t MAX_DIGITS = (__uint128_t{1} << 96) - 1;
constexpr int SCALE_SHIFT = 16;
constexpr std::uint32_t SIGN_BIT = 1U << 31;

__uint128_t PowerOfTen(int exponent) {
    return exponent == 0 ? 1 : 10 * PowerOfTen(exponent - 1);
}

} // namespace

Decimal Decimal::FromInt64(std::int64_t value) {
    // Widened first, because the lowest 64-bit value has no positive counterpart in 64 bits.
    const __int128 wide = value;
    return {static_cast<__uint128_t>(wide < 0 ? -wide : wide), 0, value < 0};
}

Decimal Decimal::FromUInt64(std::uint64_t value) {
    return {value, 0, false};
}

std::optional<Decimal> Decimal::FromDouble(double value) {
    return Parse(Format("{0:0." + std::string(MAX_SCALE, '#') + "}", value));
}

std::optional<Decimal> Decimal::FromWords(const Words& words) {
    const auto [low, middle, high, flags] = words;
    // Bits 24 to 30 stay in the scale, so a stray one pushes it above 28 and is refused along with
    // a bad scale. Flags of 0x80020000 mean a negative number with 2 decimals: a low word of 12345
    // is then -123.45.
    const std::uint32_t scale = (flags & ~SIGN_BIT) >> SCALE_SHIFT;
    if (scale > MAX_SCALE || flags % (1U << SCALE_SHIFT) != 0) {
        return std::nullopt;
    }
    return Decimal(__uint128_t{high} << 64 | __uint128_t{middle} << 32 | low, static_cast<int>(scale),
                   (flags & SIGN_BIT) != 0);
}

std::optional<Decimal> Decimal::Parse(std::string_view text) {
    text = Trim(text);
    Decimal number(0, 0, text.starts_with('-'));
    text.remove_prefix(number.m_negative || text.starts_with('+') ? 1 : 0);
    const std::size_t point = text.find('.');
    if (text.empty() || text == "." || point != text.rfind('.') || text.find_first_not_of("0123456789.") != text.npos) {
        return std::nullopt;
    }
    // Without a point, `point` is npos and no index exceeds it, so each digit counts as whole.
    // "1.20" ends as digits 120 with scale 2.
    for (std::size_t i = 0; i < text.size() && number.m_scale < MAX_SCALE; ++i) {
        if (i == point) {
            continue;
        }
        const __uint128_t longer = number.m_digits * 10 + static_cast<unsigned>(text[i] - '0');
        if (longer > MAX_DIGITS) {
            // Past the point the digits read so far are kept, cut rather than rounded; before it
            // the number itself does not fit.
            return i > point ? std::optional(number) : std::nullopt;
        }
        number.m_digits = longer;
        number.m_scale += i > point ? 1 : 0;
    }
    return number;
}

Decimal::Words Decimal::ToWords() const {
    const auto word = [this](int index) { return static_cast<std::uint32_t>(m_digits >> (32 * index)); };
    return {word(0), word(1), word(2),
            static_cast<std::uint32_t>(m_scale) << SCALE_SHIFT | (m_negative ? SIGN_BIT : 0)};
}

double Decimal::ToDouble() const {
    return ParseDouble(ToString()).value();
}

std::string Decimal::ToString() const {
    std::string text;
    // Runs until there is one digit more than the scale, so digits 5 with scale 2 become "005" and
    // then "0.05", and zero still gives "0".
    for (__uint128_t rest = m_digits; rest > 0 || std::ssize(text) <= m_scale; rest /= 10) {
        text.insert(text.begin(), static_cast<char>('0' + rest % 10));
    }
    if (m_scale > 0) {
        text.insert(text.end() - m_scale, '.');
    }
    return m_negative && m_digits > 0 ? "-" + text : text;
}

Decimal Decimal::Round() const {
    const __uint128_t unit = PowerOfTen(m_scale);
    const __uint128_t whole = m_digits / unit;
    const __uint128_t twiceTheRest = m_digits % unit * 2;
    // Doubling the rest avoids halving the unit. 2.5 has whole 2 and a doubled rest equal to the
    // unit, so it stays 2, while 3.5 goes to 4. Rounding up needs a scale of at least 1, which
    // leaves room for the added 1.
    const bool up = twiceTheRest > unit || (twiceTheRest == unit && whole % 2 == 1);
    return {whole + (up ? 1 : 0), 0, m_negative};
}

std::weak_ordering Decimal::operator<=>(const Decimal& other) const {
    // Brought to one scale the digits could overflow, so the whole part and the fraction are compared apart.
    const auto split = [](const Decimal& number) {
        const __uint128_t unit = PowerOfTen(number.m_scale);
        const int sign = number.m_negative ? -1 : 1;
        // Both parts carry the sign: -0.5 and 0.5 share the whole part 0 and differ in the
        // fraction alone. Scaling fractions to 28 decimals makes 1.0 and 1.00 equal.
        return std::pair(sign * static_cast<__int128>(number.m_digits / unit),
                         sign * static_cast<__int128>(number.m_digits % unit * PowerOfTen(MAX_SCALE - number.m_scale)));
    };
    return split(*this) <=> split(other);
}

} // namespace vusk
