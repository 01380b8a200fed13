#pragma once

#include "game/spells/ISpell.h"

#include <memory>
#include <string_view>

namespace vusk::game {

class ISpellCaster;
class SpellDefinition;
struct CharacterTables;

/// Makes the running spells of the spell table. An empty or unknown identifier gives a spell that does nothing, never
/// null; an unknown one is warned about by the table.
class SpellFactory {
public:
    /// The spell for a caster that owns it alone, from the tables of the character manager.
    static std::unique_ptr<ISpell> CreateFromDefinitionID(ISpellCaster& caster, std::string_view id);
    /// The spell for a caster that shares it (so that a running cast can keep it alive), from the given tables.
    static std::shared_ptr<ISpell> Create(ISpellCaster& caster, std::string_view id, const CharacterTables* tables);

    /// The empty row of the spell that does nothing: no trigger, no cool-down.
    static const SpellDefinition& DummySpellDefinition();
};

} // namespace vusk::game
