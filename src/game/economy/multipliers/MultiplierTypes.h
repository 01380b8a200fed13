#pragma once

#include "base/Enum.h"

namespace vusk::game {

/// What kind a production multiplier is, and when it counts. A multiplier counts under a filter when all of its bits
/// are in the filter.
VUSK_ENUM(MultiplierTypes, None = 0, Spell = 1, Trophy = 2, Wheel = 4, Present = 8, OnlyOffline = 16, OnlyOnline = 32,
          OnlineSpellOrTrophy = 35, AllOffline = 31, AllOnline = 47, All = 63);
VUSK_FLAGS(MultiplierTypes);

/// Whether a multiplier counts while the game has the focus, while the player is away, or both.
VUSK_ENUM(MultiplierAppState, Any = 0, OnlyUnfocused = 16, OnlyFocused = 32);

} // namespace vusk::game
