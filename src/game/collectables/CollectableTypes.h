#pragma once

#include "base/Enum.h"

namespace vusk::game {

/// How rare a collectable is. Rarer ones need more duplicates to level and fight harder.
VUSK_ENUM(Rarity, None = 0, Common = 1, Rare = 2, Epic = 3, MAX = 4);

/// How far the player has come with a defender, a trap or a spell card: not yet available, available to win or buy,
/// or owned.
VUSK_ENUM(LockState, None = 0, Locked = 1, Unlocked = 2, Owned = 3, MAX = 4);

/// The kinds of item that rewards and offers hand out.
VUSK_ENUM(CollectableType, Unknown = 0, SoftCurrency = 1, PremiumCurrency = 2, PrestigeCurrency = 3,
          RaidKeyCurrency = 4, Monster = 5, Trap = 6, SpellCard = 7, SoftAndPrestigeCurrency = 8,
          SoftAndRaidKeyCurrency = 9, PrestigeAndRaidKeyCurrency = 10, Artifact = 11, SpecificMonster = 12);

} // namespace vusk::game
