#pragma once

#include "base/Enum.h"

namespace vusk::game {

/// How rare a collectable is. Rarer ones need more duplicates to level and fight harder.
VUSK_ENUM(Rarity, None = 0, Common = 1, Rare = 2, Epic = 3, MAX = 4);

/// How far the player has come with a defender, a trap or a spell card: not yet available, available to win or buy,
/// or owned.
VUSK_ENUM(LockState, None = 0, Locked = 1, Unlocked = 2, Owned = 3, MAX = 4);

} // namespace vusk::game
