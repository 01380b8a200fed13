#pragma once

#include "base/Enum.h"
#include "engine/math/Vec.h"

namespace vusk::engine {

/// Axes are numbers, so that they can index a Vec2.
constexpr int HORIZONTAL = 0;
constexpr int VERTICAL = 1;

VUSK_ENUM(Edge, Left, Right, Top, Bottom);

/// Nine places in a rectangle, row by row.
VUSK_ENUM(Alignment, UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter,
          LowerRight);

/// The share of the spare room that goes before the content: to its left, and above it.
constexpr Vec2 LeadingShare(Alignment alignment) {
    const int column = static_cast<int>(alignment) % 3;
    const int row = static_cast<int>(alignment) / 3;
    return Vec2{static_cast<float>(column), static_cast<float>(row)} / 2;
}

} // namespace vusk::engine
