#pragma once

#include <cstddef>
#include <span>
#include <vector>

namespace vusk::bake {

constexpr int MAX_PAGE_SIDE = 2048;

/// Each sprite's edge is repeated this far, and its cell starts on a multiple of twice this, so that neighbours stay
/// apart down to the mip map of one eighth.
constexpr int SPRITE_BLEED = 4;

constexpr int MAX_SPRITE_SIDE = MAX_PAGE_SIDE - 2 * SPRITE_BLEED;

struct PixelSize {
    int width = 0;
    int height = 0;
};

/// Where the sprite with this index lies on its page, bleed not counted.
struct Placement {
    size_t index = 0;
    int left = 0;
    int top = 0;
};

struct PageLayout {
    PixelSize size;
    std::vector<Placement> placements;
};

/// Spreads sprites over as few and as small pages as it can. Throws when a side exceeds MAX_SPRITE_SIDE.
std::vector<PageLayout> PackPages(std::span<const PixelSize> sprites);

} // namespace vusk::bake
