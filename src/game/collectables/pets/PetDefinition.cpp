/*
 * Binds the fields of the pet table and the pet visual table, and chooses which figure a pet is
 * built from. PetManager pairs a row of each table by the same id and asks the visual row for its
 * figure.
 */
#include "game/collectables/pets/PetDefinition.h"

#include "game/collectables/pets/PetVisualDefinition.h"
#include "game/pvp/factions/FactionsManager.h"

namespace vusk::game {

void PetDefinition::Describe(engine::Type<PetDefinition>& type) {
    using Row = PetDefinition;
    type.Field("petId", &Row::m_petId)
        .Field("productId", &Row::m_productId)
        .Field("environment", &Row::m_environment)
        .Field("spellId", &Row::m_spellId);
}

void PetVisualDefinition::Describe(engine::Type<PetVisualDefinition>& type) {
    using Row = PetVisualDefinition;
    type.Base<ACollectableVisualDefinition>()
        .Field("factionSpecificTemplates", &Row::m_factionSpecificTemplates)
        .Field("attackSound", &Row::m_attackSound)
        .Field("pokeSound", &Row::m_pokeSound)
        .Field("spellSound", &Row::m_spellSound)
        .Field("attackFinishedSound", &Row::m_attackFinishedSound);
}

// Faction values count from 1 and the list from 0: faction 2 takes entry 1. Faction 0, a missing
// manager or a value beyond the list falls back to the common template.
engine::Node* PetVisualDefinition::FactionTemplate() const {
    const auto factions = FactionsManager::Instance();
    const int faction = factions ? static_cast<int>(factions->GetFaction()) : 0;
    if (faction > 0 && faction <= static_cast<int>(m_factionSpecificTemplates.size())) {
        const ResourcesObject& look = m_factionSpecificTemplates[faction - 1];
        WarnIfMissing(!look.IsValid(), "Missing faction template for visual definition {0}");
        return look.Load();
    }
    return Template();
}

} // namespace vusk::game
