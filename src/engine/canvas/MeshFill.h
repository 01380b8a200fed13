#pragma once

#include "base/Enum.h"
#include "engine/math/Rect.h"

namespace vusk::engine {

struct Mesh;

/// How a picture appears as its fill amount grows. The two radial methods begin at the top.
VUSK_ENUM(FillMethod, None, LeftToRight, RightToLeft, BottomToTop, TopToBottom, Clockwise, Anticlockwise);

/// Cuts a mesh that covers `area` down to `amount` of it, from 0 to 1, without stretching what remains.
void CutToFill(Mesh& mesh, const Rect& area, FillMethod method, float amount);

} // namespace vusk::engine
