#pragma once

#include "game/spells/Spell.h"

namespace vusk::game {

/// A spell that the dungeon itself casts while raids run; a type of its own so that such spells can be told apart.
class EnvironmentalSpell final : public Spell {
public:
    using Spell::Spell;
};

} // namespace vusk::game
