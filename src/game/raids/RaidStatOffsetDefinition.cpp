/*
 * Names the data fields of an offset row and picks the row that applies to a given power level.
 */
#include "game/raids/RaidStatOffsetDefinition.h"

namespace vusk::game {

void RaidStatOffsetDefinition::Describe(engine::Type<RaidStatOffsetDefinition>& type) {
    using Row = RaidStatOffsetDefinition;
    type.Field("dungeonPowerLevelThreshold", &Row::m_dungeonPowerLevelThreshold)
        .Field("raidAttackerLevelIncrease", &Row::m_raidAttackerLevelIncrease)
        .Field("raidAttackerLevelMultiplier", &Row::m_raidAttackerLevelMultiplier);
}

RaidStatOffsetDatabase::Row RaidStatOffsetDatabase::GetOffsetForPowerLevel(float powerLevel) const {
    // With thresholds 100 and 200, power 100 takes the first row, 100.5 the second, and 900 falls
    // through to the last.
    for (const Row& row : *this) {
        if (static_cast<float>(row->LifeTimePrestigeGained()) >= powerLevel) {
            return row;
        }
    }
    return Count() > 0 ? Definitions().back() : nullptr;
}

// An empty table gives 0, so it adds no levels.
float RaidStatOffsetDatabase::RaidAttackerLevelMultiplier() const {
    return Count() > 0 ? Definitions().front()->RaidAttackerLevelMultiplier() : 0;
}

} // namespace vusk::game
