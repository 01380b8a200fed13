/*
 * Binds the columns of a cost row to its fields; renaming a string here breaks the link to the
 * stored data.
 */
#include "game/economy/energy/EnergyCostDefinition.h"

namespace vusk::game {

void EnergyCostDefinition::Describe(engine::Type<EnergyCostDefinition>& type) {
    using Row = EnergyCostDefinition;
    type.Field("refillCount", &Row::m_raidEnergyRefillCount)
        .Field("refillCost", &Row::m_refillGemCost)
        .Field("maxKeys", &Row::m_keysMax)
        .Field("bonusKeys", &Row::m_keyBonus);
}

} // namespace vusk::game
