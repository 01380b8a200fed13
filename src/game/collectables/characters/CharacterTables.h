#pragma once

#include "game/collectables/characters/CharacterDefinition.h"
#include "game/collectables/characters/CharacterLevelDefinition.h"
#include "game/collectables/characters/CharacterUnlockDefinition.h"
#include "game/collectables/characters/CharacterVisualDefinition.h"
#include "game/raids/ScaleDefinition.h"
#include "game/spells/SpellDefinition.h"
#include "game/spells/SpellEffectDefinition.h"
#include "game/spells/SpellRestrictionValues.h"

#include <memory>
#include <optional>

namespace vusk::game {

/// The tables that every unit and every spell is made from. The character manager loads them once; units share them
/// (`shared_ptr`), so that a unit made before a reload keeps tables that fit its rows. Any table may be missing, and
/// then counts as empty.
struct CharacterTables {
    std::shared_ptr<const CharacterDatabase> characters;
    std::shared_ptr<const CharacterLevelDatabase> levels;
    std::shared_ptr<const CharacterUnlockDatabase> unlocks;
    /// Figures, pictures and sounds, for monsters and heroes alike.
    std::shared_ptr<const CharacterVisualDatabase> visuals;
    std::shared_ptr<const SpellDatabase> spells;
    std::shared_ptr<const SpellEffectDatabase> spellEffects;
    /// The growth curves that effect rows may name in place of their level formula.
    std::shared_ptr<const ScaleDatabase> scales;
    /// The limits that effects may push a unit to; the units' own defaults apply without them.
    std::optional<SpellRestrictionValues> restrictions;
};

} // namespace vusk::game
