#pragma once

#include "base/Enum.h"

namespace vusk::game {

/// The looks of a ZVKButton. MAX counts them and is never shown.
VUSK_ENUM(ButtonStates, Normal = 0, CTA = 1, Disabled = 2, MAX = 3);

} // namespace vusk::game
