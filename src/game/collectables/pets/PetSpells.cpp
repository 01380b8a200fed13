#include "game/collectables/pets/PetSpells.h"

#include "game/collectables/pets/BasePet.h"
#include "game/collectables/pets/PetDefinition.h"
#include "game/spells/SpellDefinition.h"
#include "game/spells/SpellFactory.h"

namespace vusk::game {

bool PetSpells::ActivateSpell(const BasePet& pet, const SpellDefinition& spell) {
    if (!m_activeSpells.empty()) {
        return false;
    }
    const int environment = pet.Definition() ? static_cast<int>(pet.Definition()->Environment()) : -1;
    auto& caster = *m_casters.emplace_back(std::make_shared<PetSpellCaster>(environment));
    std::shared_ptr<ISpell> created = SpellFactory::CreateFromDefinitionID(caster, spell.ID());
    created->OnTimer();
    m_activeSpells.push_back(std::move(created));
    OnSpellStarted.Raise();
    return true;
}

void PetSpells::StopSpells() {
    // Copies: ending an effect may reach back here.
    const auto spells = std::exchange(m_activeSpells, {});
    for (const auto& spell : spells) {
        spell->StopAllEffects();
    }
    // The ended effects pin their caster until they have been cleaned up after.
    m_casters.clear();
}

} // namespace vusk::game
