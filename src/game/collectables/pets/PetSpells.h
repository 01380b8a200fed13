#pragma once

#include "base/Event.h"
#include "game/collectables/pets/PetSpellCaster.h"
#include "game/spells/ISpell.h"

#include <memory>
#include <vector>

namespace vusk::game {

class BasePet;
class SpellDefinition;

/// The one pet spell that runs at a time, from an audit's start in the pet's location to its end. Each start makes
/// a fresh spell; nothing of it is saved.
class PetSpells final : public Tracked {
public:
    /// False, with nothing changed, while a spell runs already.
    bool ActivateSpell(const BasePet& pet, const SpellDefinition& spell);
    bool AddSpell(const BasePet& pet, const SpellDefinition& spell) { return ActivateSpell(pet, spell); }
    /// Ends the running spell's effects and forgets it, quietly.
    void StopSpells();
    const std::vector<std::shared_ptr<ISpell>>& ActiveSpells() const { return m_activeSpells; }

    Event<> OnSpellStarted;
    Event<> OnSpellEnded;

private:
    /// The running spell's caster, which must outlive it.
    std::vector<std::shared_ptr<PetSpellCaster>> m_casters;
    std::vector<std::shared_ptr<ISpell>> m_activeSpells;
};

} // namespace vusk::game
