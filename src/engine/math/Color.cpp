/*
 * Reads colours from text: hex digits, a name from the theme document, or either followed by a
 * space and an opacity in percent. Anything malformed gives an empty result.
 */
#include "engine/math/Color.h"

#include "engine/content/Content.h"

#include <charconv>

namespace vusk::engine {
namespace {

constexpr std::string_view THEME = "data/Theme";

std::optional<unsigned> ParseDigits(std::string_view digits, int base) {
    unsigned value = 0;
    const auto [end, error] = std::from_chars(digits.begin(), digits.end(), value, base);
    // The number must fill the whole text, so "4x" fails, as do an empty text and a sign.
    return error == std::errc() && end == digits.end() ? std::optional(value) : std::nullopt;
}

std::optional<Color> FromHexOrName(std::string_view text) {
    if (text.starts_with('#')) {
        return Color::FromHex(text);
    }
    const ContentValue* theme = Content::FindDocument(THEME);
    const ContentValue* named = theme ? theme->Find(text) : nullptr;
    // A theme entry must itself be hex; a name that refers to another name gives nothing.
    return named ? Color::FromHex(named->Text()) : std::nullopt;
}

} // namespace

std::optional<Color> Color::FromHex(std::string_view text) {
    if (!text.starts_with('#')) {
        return std::nullopt;
    }
    text.remove_prefix(1);
    // Three or four digits are one per channel, six or eight are two. "#f80" gives 15/15, 8/15 and
    // 0, with alpha left at 1; five digits fail the check below.
    const std::size_t width = text.size() <= 4 ? 1 : 2;
    if (text.size() != 3 * width && text.size() != 4 * width) {
        return std::nullopt;
    }
    float channels[4] = {1, 1, 1, 1};
    for (std::size_t i = 0; i * width < text.size(); ++i) {
        const auto channel = ParseDigits(text.substr(i * width, width), 16);
        if (!channel) {
            return std::nullopt;
        }
        channels[i] = static_cast<float>(*channel) / (width == 1 ? 15.0f : 255.0f);
    }
    return Color{channels[0], channels[1], channels[2], channels[3]};
}

std::optional<Color> Color::Parse(std::string_view text) {
    const std::size_t space = text.find(' ');
    if (space == std::string_view::npos || !text.ends_with('%')) {
        return FromHexOrName(text);
    }
    const auto color = FromHexOrName(text.substr(0, space));
    // In "accent 40%" the space is at 6 and the size is 10, so 2 characters are read and alpha
    // becomes 0.4.
    const auto percent = ParseDigits(text.substr(space + 1, text.size() - space - 2), 10);
    if (!color || !percent || *percent > 100) {
        return std::nullopt;
    }
    return color->WithAlpha(static_cast<float>(*percent) / 100);
}

} // namespace vusk::engine
