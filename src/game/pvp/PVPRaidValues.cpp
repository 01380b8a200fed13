/*
 * Binds the tuning values to the field names used by the type description. Raiders and spell cards
 * have separate waits for each of three rarities, and a value that is never supplied keeps the 0
 * set in the class.
 */
#include "game/pvp/PVPRaidValues.h"

namespace vusk::game {

void PVPRaidValues::Describe(engine::Type<PVPRaidValues>& type) {
    using Row = PVPRaidValues;
    type.Field("pvpRaidTimeSeconds", &Row::m_pvpRaidTimeSeconds)
        .Field("pvpBaseTapDamage", &Row::m_pvpBaseTapDamage)
        .Field("sendNextCooldownSecondsCommon", &Row::m_sendNextCooldownSecondsCommon)
        .Field("sendNextCooldownSecondsRare", &Row::m_sendNextCooldownSecondsRare)
        .Field("sendNextCooldownSecondsEpic", &Row::m_sendNextCooldownSecondsEpic)
        .Field("sendNextSpellCooldownSecondsCommon", &Row::m_sendNextSpellCooldownSecondsCommon)
        .Field("sendNextSpellCooldownSecondsRare", &Row::m_sendNextSpellCooldownSecondsRare)
        .Field("sendNextSpellCooldownSecondsEpic", &Row::m_sendNextSpellCooldownSecondsEpic);
}

} // namespace vusk::game
