/*
 * Binds three text keys to the private tuning fields; the gold share is capped when read, not
 * here.
 */
#include "game/raids/RaidValues.h"

namespace vusk::game {

void RaidValues::Describe(engine::Type<RaidValues>& type) {
    type.Field("raidBootDelay", &RaidValues::m_raidBootDelay)
        .Field("raidFailedDelay", &RaidValues::m_raidFailedDelay)
        .Field("enemyGoldStealPercentage", &RaidValues::m_enemyGoldStealPercentage);
}

} // namespace vusk::game
