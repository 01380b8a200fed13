/*
 * Looks a colour name up in a table of bytes and scales each channel to the range 0 to 1.
 */
#include "game/collectables/views/ColorKeys.h"

#include <array>
#include <cstdint>

namespace vusk::game {

namespace {

struct Bytes {
    std::uint8_t r, g, b, a;
};

// In the order of ColorNames.
constexpr std::array<Bytes, 9> RARITY_COLOUR_VALUES{{
    {216, 214, 136, 255},
    {166, 198, 221, 255},
    {254, 217, 74, 255},
    {237, 171, 233, 255},
    {255, 255, 255, 255},
    {255, 255, 255, 255},
    {255, 255, 255, 255},
    {255, 255, 255, 255},
    {0, 0, 0, 150},
}};

} // namespace

engine::Color ColorKeys::GetColourValue(ColorNames name) {
    // A negative value wraps to a huge index, so one comparison guards both ends.
    const auto index = static_cast<std::size_t>(name);
    if (index >= RARITY_COLOUR_VALUES.size()) {
        return {1, 1, 1, 1};
    }
    const Bytes& bytes = RARITY_COLOUR_VALUES[index];
    // TransparentPortrait, at index 8, becomes black with an alpha of 150 / 255, about 0.59.
    return {bytes.r / 255.0F, bytes.g / 255.0F, bytes.b / 255.0F, bytes.a / 255.0F};
}

} // namespace vusk::game
