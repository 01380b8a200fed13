#pragma once

#include "game/spells/SpellDefinition.h"
#include "game/spells/SpellEffectDefinition.h"

namespace vusk::game {

/// Refuses spell rows that load but would break the game quietly: a cast that pays gold every frame, a repeat that
/// fires all at once, an ailment that never ticks, a tapped spell that is never cooling down, chances on the wrong
/// scale, or a push written in rooms rather than hundredths of a room. Throws ContentError naming the row.
class SpellTablesCheck {
public:
    /// Either table may be missing; the rules that need it are skipped.
    static void Check(const SpellDatabase* spells, const SpellEffectDatabase* effects);
    static void CheckEffect(const SpellEffectDefinition& effect);
    /// `effects` may be null.
    static void CheckSpell(const SpellDefinition& spell, const SpellEffectDatabase* effects);
};

} // namespace vusk::game
