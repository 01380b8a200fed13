#pragma once

#include "base/Enum.h"

namespace vusk::game {

/// A moment for which a monster, hero, trap or spell card may have a sound of its own.
VUSK_ENUM(CollectionAudioKey, None, Attack, Death, Poke, Special, Move, Entering, Hit, AttackRage, Stagger, RageRevive,
          Retreat, Count);

} // namespace vusk::game
