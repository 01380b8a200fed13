/*
 * Gives spells without their own row the factory's dummy definition, so callers need no null
 * check.
 */
#include "game/spells/ISpell.h"

#include "game/spells/SpellFactory.h"

namespace vusk::game {

const SpellDefinition& ISpell::Definition() const {
    return SpellFactory::DummySpellDefinition();
}

} // namespace vusk::game
