#pragma once

#include <optional>
#include <string_view>

namespace vusk::desktop {

/// A size in pixels, by default that of the design.
struct ScreenSize {
    static constexpr int MIN_SIDE = 120;
    static constexpr int MAX_SIDE = 8192;

    /// Reads "540x960". Refuses a side outside the limits.
    static std::optional<ScreenSize> Parse(std::string_view text);

    /// The largest size within this one that the game is laid out for: from 6:13 to 3:4.
    ScreenSize Portrait() const;

    /// The largest size of this shape within `room`.
    ScreenSize FittedInto(ScreenSize room) const;

    bool operator==(const ScreenSize&) const = default;

    int width = 640;
    int height = 1136;
};

} // namespace vusk::desktop
