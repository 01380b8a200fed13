#pragma once

#include <cmath>
#include <type_traits>

/// Arithmetic for the rules. A division is done in floats when neither operand is a double and one is a float, and
/// in doubles otherwise.
namespace vusk::Vorlan::MathsUtils {

inline constexpr double DOUBLE_APPROX_THRESHOLD = 0.0001;

template <class A, class B>
using Quotient = std::conditional_t<std::is_same_v<std::common_type_t<A, B>, float>, float, double>;

/// a / b, or x when b is zero.
template <class A, class B>
constexpr Quotient<A, B> SafeDivideOrX(A a, B b, Quotient<A, B> x) {
    return b == 0 ? x : static_cast<Quotient<A, B>>(a) / static_cast<Quotient<A, B>>(b);
}
constexpr auto SafeDivideOr0(auto a, auto b) {
    return SafeDivideOrX(a, b, 0);
}
constexpr auto SafeDivideOr1(auto a, auto b) {
    return SafeDivideOrX(a, b, 1);
}

inline bool Approximately(double a, double b) {
    return std::abs(a - b) < DOUBLE_APPROX_THRESHOLD;
}

/// Unlike std::clamp, this turns not-a-number into `min` and accepts bounds that are the wrong way round.
inline double Clamp(double value, double min, double max) {
    if (std::isnan(value) || value < min) {
        return min;
    }
    return value > max ? max : value;
}
inline double Clamp01(double value) {
    return Clamp(value, 0, 1);
}

/// Drops all but a number of decimals.
inline double Truncate(double value, int precision) {
    const double scale = std::pow(10.0, precision);
    return std::trunc(value * scale) / scale;
}

/// `t` is not clamped.
constexpr double Lerp(double start, double end, double t) {
    return (end - start) * t + start;
}

} // namespace vusk::Vorlan::MathsUtils
