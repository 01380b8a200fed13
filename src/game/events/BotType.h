#pragma once

#include "base/Enum.h"

namespace vusk::game {

/// A computer opponent's kind, which is also the difficulty of an event run; NoType is a human player.
VUSK_ENUM(BotType, NoType = 0, Easy = 1, Medium = 2, Hard = 3);

} // namespace vusk::game
