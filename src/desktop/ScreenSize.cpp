/*
 * Reads a size from text and cuts sizes down to a shape in whole pixels, each side being the
 * smaller of its own limit and what the other side allows.
 */
#include "desktop/ScreenSize.h"

#include <algorithm>
#include <charconv>

namespace vusk::desktop {
namespace {

std::optional<int> ParseSide(std::string_view text) {
    int side = 0;
    const char* const end = text.data() + text.size();
    // Empty text and a number too large for an int also end here, but leave side at 0, which the
    // lower limit refuses.
    const bool isWholeNumber = std::from_chars(text.data(), end, side).ptr == end;
    return isWholeNumber && side >= ScreenSize::MIN_SIDE && side <= ScreenSize::MAX_SIDE ? std::optional(side)
                                                                                         : std::nullopt;
}

int DivideRounded(int dividend, int divisor) {
    // Half the divisor rounds to nearest, and no side falls to 0.
    return std::max(1, (dividend + divisor / 2) / divisor);
}

} // namespace

std::optional<ScreenSize> ScreenSize::Parse(std::string_view text) {
    const std::size_t cross = text.find('x');
    if (cross == std::string_view::npos) {
        return std::nullopt;
    }
    const std::optional<int> width = ParseSide(text.substr(0, cross));
    const std::optional<int> height = ParseSide(text.substr(cross + 1));
    return width && height ? std::optional(ScreenSize{*width, *height}) : std::nullopt;
}

ScreenSize ScreenSize::Portrait() const {
    // 1920x1080 gives 810x1080: the height allows 810, the width far more than 1080.
    return {std::min(width, DivideRounded(height * 3, 4)), std::min(height, DivideRounded(width * 13, 6))};
}

ScreenSize ScreenSize::FittedInto(ScreenSize room) const {
    return {std::min(room.width, DivideRounded(room.height * width, height)),
            std::min(room.height, DivideRounded(room.width * height, width))};
}

} // namespace vusk::desktop
