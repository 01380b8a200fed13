#pragma once

#include <optional>
#include <string_view>

namespace vusk::engine {

/// A colour with straight alpha, each channel from 0 to 1. White unless told otherwise.
struct Color {
    float r = 1;
    float g = 1;
    float b = 1;
    float a = 1;

    /// Reads "#rgb", "#rgba", "#rrggbb" or "#rrggbbaa".
    static std::optional<Color> FromHex(std::string_view text);

    /// Reads a hex colour, a name from content/data/Theme.yaml, or either with an opacity, as in "Ink 60%".
    static std::optional<Color> Parse(std::string_view text);

    constexpr bool operator==(const Color&) const = default;
    constexpr Color operator+(Color other) const { return {r + other.r, g + other.g, b + other.b, a + other.a}; }
    constexpr Color operator-(Color other) const { return {r - other.r, g - other.g, b - other.b, a - other.a}; }
    constexpr Color operator*(Color other) const { return {r * other.r, g * other.g, b * other.b, a * other.a}; }
    constexpr Color operator*(float factor) const { return {r * factor, g * factor, b * factor, a * factor}; }
    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
};

} // namespace vusk::engine
