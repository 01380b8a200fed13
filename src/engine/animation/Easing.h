#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace vusk::engine {

/// The shape of the way from one value to the next.
enum class Easing : std::uint8_t {
    Linear,
    Step,
    Smooth,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InBack,
    OutBack,
    InOutBack,
    OutElastic,
    OutBounce,
};

/// How much of the way is done at a time from 0 to 1. The Back and Elastic easings overshoot.
float Ease(Easing easing, float t);

/// The easing that content calls by this name, such as "outBack".
std::optional<Easing> FindEasing(std::string_view name);

} // namespace vusk::engine
