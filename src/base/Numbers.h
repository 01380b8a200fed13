#pragma once

#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>

namespace vusk {

/// Drops the fraction. What does not fit becomes the nearest limit, and not-a-number becomes 0.
template <std::integral To, std::floating_point From>
constexpr To SaturatingCast(From value) {
    using Limits = std::numeric_limits<To>;
    if (value != value) {
        return 0;
    }
    if (value <= static_cast<From>(Limits::min())) {
        return Limits::min();
    }
    return value >= static_cast<From>(Limits::max()) ? Limits::max() : static_cast<To>(value);
}

/// The nearest whole number, halves going to the even one.
template <std::floating_point T>
T Round(T value) {
    return std::nearbyint(value);
}

/// As Round, keeping a number of decimals.
double Round(double value, int decimals);

inline int RoundToInt(double value) {
    return SaturatingCast<int>(Round(value));
}
inline int FloorToInt(double value) {
    return SaturatingCast<int>(std::floor(value));
}
inline int CeilToInt(double value) {
    return SaturatingCast<int>(std::ceil(value));
}

/// These read a whole text, white space at its ends and a leading '+' allowed, with '.' as the decimal mark and no
/// grouping. They give nothing for any other text and for a number that does not fit.
std::optional<int> ParseInt(std::string_view text);
std::optional<std::int64_t> ParseInt64(std::string_view text);
std::optional<std::uint64_t> ParseUInt64(std::string_view text);
/// Also reads exponents, "NaN" and "Infinity": whatever Format writes for "R".
std::optional<float> ParseFloat(std::string_view text);
std::optional<double> ParseDouble(std::string_view text);
/// "true" or "false" in any case.
std::optional<bool> ParseBool(std::string_view text);

} // namespace vusk
