/*
 * Treats a rectangle as a box that owns its lower and left edges but not its upper and right ones,
 * so neighbours sharing an edge never both contain a point on it. Nothing sorts the corners, and
 * an inverted rectangle counts as empty.
 */
#pragma once

#include "engine/math/Vec.h"

#include <algorithm>

namespace vusk::engine {

/// An upright rectangle from its lower left to its upper right corner.
struct Rect {
    Vec2 min;
    Vec2 max;

    static constexpr Rect FromCentre(Vec2 centre, Vec2 size) { return {centre - size / 2, centre + size / 2}; }

    constexpr bool operator==(const Rect&) const = default;
    constexpr float Width() const { return max.x - min.x; }
    constexpr float Height() const { return max.y - min.y; }
    constexpr Vec2 Size() const { return max - min; }
    constexpr Vec2 Centre() const { return (min + max) / 2; }
    constexpr bool IsEmpty() const { return max.x <= min.x || max.y <= min.y; }

    constexpr bool Contains(Vec2 point) const {
        return point.x >= min.x && point.x < max.x && point.y >= min.y && point.y < max.y;
    }
    constexpr bool Overlaps(const Rect& other) const { return !Intersection(other).IsEmpty(); }
    // Where the two do not meet, the result is inverted: x from 0 to 2 against 3 to 5 gives min 3
    // and max 2, which IsEmpty catches.
    constexpr Rect Intersection(const Rect& other) const {
        return {{std::max(min.x, other.min.x), std::max(min.y, other.min.y)},
                {std::min(max.x, other.max.x), std::min(max.y, other.max.y)}};
    }
    constexpr Rect Union(const Rect& other) const {
        return {{std::min(min.x, other.min.x), std::min(min.y, other.min.y)},
                {std::max(max.x, other.max.x), std::max(max.y, other.max.y)}};
    }
};

} // namespace vusk::engine
