#pragma once

#include "engine/render/Bitmap.h"

#include <cstddef>
#include <span>
#include <vector>

namespace vusk::engine {

/// The pictures that a graphics device draws a texture with, from a level `first` on: alpha premultiplied, and each
/// level a texel to two by two of the one before, their mean. The levels finer than `first` are not kept.
struct MipLevels {
    /// The coarsest level that is made. Smaller levels would mix neighbours on an atlas page.
    static constexpr int LAST = 3;

    /// From straight alpha, in place, for a bitmap of RGBA.
    static void Premultiply(Bitmap& bitmap);
    /// The next level of premultiplied pixels.
    static Bitmap Halved(const Bitmap& bitmap);

    /// The levels from `first` to `last` of a picture with straight alpha.
    static MipLevels Make(Bitmap pixels, int first, int last = LAST);
    /// The same levels read from a PNG. Its rows are halved as they are read, so a level finer than `first` is never
    /// held whole. Throws std::runtime_error when the bytes are not a picture.
    static MipLevels Decode(std::span<const std::uint8_t> png, int first, int last = LAST);

    /// What the levels from `first` to `last` of a picture of this size take.
    static std::size_t BytesOf(int width, int height, int first, int last = LAST);

    /// Gives up the levels finer than `level`, which must lie between `first` and the last level kept.
    void DropBefore(int level);

    int first = 0;
    /// Level `first + i` at `i`.
    std::vector<Bitmap> levels;

private:
    /// `firstLevel`, whose alpha is premultiplied, and the levels after it up to `last`, each halved from the one
    /// before.
    static MipLevels WithCoarserLevels(Bitmap firstLevel, int first, int last);
};

} // namespace vusk::engine
