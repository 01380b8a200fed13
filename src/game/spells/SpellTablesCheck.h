#pragma once

#include "game/raids/ScaleDefinition.h"
#include "game/spells/SpellDefinition.h"
#include "game/spells/SpellEffectDefinition.h"

#include <initializer_list>
#include <string_view>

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
    /// An effect that grows by a curve needs the curve, written out for every level its caster can reach or is shown
    /// at: from level 0 to `maxLevel`. `scales` may be null.
    static void CheckScale(const SpellEffectDefinition& effect, const ScaleDatabase* scales, int maxLevel);
    /// The same for the effects of a caster's spells. Any table may be null.
    static void CheckScales(std::initializer_list<std::string_view> spellIds, int maxLevel, const SpellDatabase* spells,
                            const SpellEffectDatabase* effects, const ScaleDatabase* scales);
};

} // namespace vusk::game
