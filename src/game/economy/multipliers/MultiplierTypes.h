#pragma once

#include "base/Enum.h"

namespace vusk::game {

/// What a production multiplier is, and when it counts. A multiplier counts under a filter when all of its bits are in
/// the filter, so one without a focus bit counts both in play and while the player is away.
VUSK_ENUM(MultiplierTypes, None = 0, Spell = 1, Trophy = 2, Wheel = 4, Present = 8, OnlyOffline = 16, OnlyOnline = 32,
          OnlineSpellOrTrophy = Spell | Trophy | OnlyOnline,
          AllOffline = Spell | Trophy | Wheel | Present | OnlyOffline,
          AllOnline = Spell | Trophy | Wheel | Present | OnlyOnline, All = 63);
VUSK_FLAGS(MultiplierTypes);

/// Whether a multiplier that is being added counts in play, while away, or in both. Its bits are the focus bits of
/// MultiplierTypes.
VUSK_ENUM(MultiplierAppState, Any = 0, OnlyUnfocused = 16, OnlyFocused = 32);

/// True when `filter` holds every bit of `type`.
constexpr bool CountsUnder(MultiplierTypes type, MultiplierTypes filter) {
    return (type & filter) == type;
}

} // namespace vusk::game
