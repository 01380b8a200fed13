/*
 * Answers questions about a caster's state and a spell's trigger for the effect code.
 */
#include "game/spells/SpellHelper.h"

#include "game/spells/ISpellCaster.h"
#include "game/spells/SpellDefinition.h"

namespace vusk::game {

bool SpellHelper::CasterIsDead(const ISpellCaster& caster) {
    return !caster.IsAlive();
}

bool SpellHelper::CanBeUsedByCaster(const ISpellCaster& caster, const SpellEffectDefinition& /*effect*/) {
    return caster.IsAllowedToCastSpells();
}

// The answer for a castable spell can change while its effects run, since the caster is asked anew
// on each call.
bool SpellHelper::IsConstantCast(const ISpellCaster& caster, const SpellDefinition& definition) {
    switch (definition.CastTrigger()) {
    case SpellCastTrigger::Constant: return true;
    case SpellCastTrigger::Castable: return caster.ShouldAutoCastCastableSpells();
    default: return false;
    }
}

} // namespace vusk::game
