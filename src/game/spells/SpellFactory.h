#pragma once

#include "game/spells/ISpell.h"

#include <memory>
#include <string_view>

namespace vusk::game {

class ISpellCaster;

/// Makes the spells of the spell table.
class SpellFactory {
public:
    /// A spell of that definition for the caster, or one that does nothing for an empty or unknown identifier.
    static std::unique_ptr<ISpell> CreateFromDefinitionID(ISpellCaster& caster, std::string_view id);
};

} // namespace vusk::game
