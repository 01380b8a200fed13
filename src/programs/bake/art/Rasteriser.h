#pragma once

#include "programs/bake/Cache.h"
#include "programs/bake/art/SpriteSource.h"

namespace vusk::bake {

/// Sees to it that the cache holds a PNG of every sprite, and gives their keys in the same order.
std::vector<std::string> RasteriseSprites(std::span<const SpriteSource> sprites, const Cache& cache);

/// Draws a whole SVG document at the given size, as a PNG. Throws when it cannot be drawn.
std::string RasteriseDocument(const std::string& document, PixelSize size);

} // namespace vusk::bake
