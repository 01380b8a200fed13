/*
 * Binds the column names of a spell row to the private members that hold them.
 */
#include "game/spells/SpellDefinition.h"

namespace vusk::game {

void SpellDefinition::Describe(engine::Type<SpellDefinition>& type) {
    using Row = SpellDefinition;
    // The strings are the names in the data and can differ from the getters: `target` is read
    // through `Targeting`, `stackingMax` through `Stacking`.
    type.Field("spellId", &Row::m_spellId)
        .Field("targetType", &Row::m_targetType)
        .Field("targetLocation", &Row::m_targetLocation)
        .Field("target", &Row::m_target)
        .Field("trigger", &Row::m_trigger)
        .Field("chance", &Row::m_chance)
        .Field("cooldownSeconds", &Row::m_cooldownSeconds)
        .Field("stackingMax", &Row::m_stackingMax)
        .Field("chainingChance", &Row::m_chainingChance)
        .Field("spellEffectId1", &Row::m_spellEffectId1)
        .Field("spellEffectId2", &Row::m_spellEffectId2)
        .Field("splashDistance", &Row::m_splashDistance);
}

} // namespace vusk::game
