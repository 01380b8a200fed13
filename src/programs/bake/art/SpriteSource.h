#pragma once

#include "programs/bake/Files.h"
#include "programs/bake/art/Packer.h"

#include <array>
#include <optional>

namespace vusk::bake {

/// A rectangle in design pixels, y down, around the sprite's pivot.
struct ViewBox {
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;
};

/// One sprite of a sheet, with all that is needed to draw it and nothing more: an edit elsewhere leaves it equal.
struct SpriteSource {
    /// "ui/buttons/go".
    std::string name;
    Path file;
    long line = 0;
    ViewBox box;
    PixelSize pixels;
    /// Left, top, right and bottom, for a nine-sliced sprite.
    std::optional<std::array<double, 4>> border;
    /// SVG elements: the styles, the definitions that it uses, and the drawing.
    std::string markup;
};

} // namespace vusk::bake
