/*
 * Binds the balancing numbers of a prestige to the field names that the engine's type description
 * knows them by. Those names differ from the members' names, so renaming a member must leave the
 * strings alone.
 */
#include "game/economy/prestige/PrestigeDataDefinition.h"

namespace vusk::game {

void PrestigeDataDefinition::Describe(engine::Type<PrestigeDataDefinition>& type) {
    using Row = PrestigeDataDefinition;
    type.Field("multiplierPerRoom", &Row::m_ptcMultiplierPerRoom)
        .Field("multiplierPerStar", &Row::m_ptcMultiplierPerStar)
        .Field("multiplierPerRaid", &Row::m_ptcMultiplierPerRaid)
        .Field("baseMultiplier", &Row::m_baseMultiplier)
        .Field("bonusPerRaid", &Row::m_ptcBonusPerRaid)
        .Field("multiplierPerPvpRaid", &Row::m_ptcMultiplierPerPvpRaid)
        .Field("bonusPerPvpRaid", &Row::m_ptcBonusPerPvpRaid);
}

} // namespace vusk::game
