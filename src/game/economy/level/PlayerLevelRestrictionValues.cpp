/*
 * Names the fields that limit experience from PvP battles and turns the stored hour and minute
 * into a moment of the current UTC day.
 */
#include "game/economy/level/PlayerLevelRestrictionValues.h"

#include "game/app/time/ZVKTime.h"

namespace vusk::game {

void PlayerLevelRestrictionValues::Describe(engine::Type<PlayerLevelRestrictionValues>& type) {
    using Values = PlayerLevelRestrictionValues;
    type.Field("resetHour", &Values::m_keyUtcResetTimeHour)
        .Field("resetMinute", &Values::m_keyUtcResetTimeMinute)
        .Field("expGainLimit", &Values::m_keyExpGainLimit)
        .Field("expGainWin", &Values::m_keyExpGainWin)
        .Field("expGainLose", &Values::m_keyExpGainLose)
        .Field("pvpBattlesBeforeExpGain", &Values::m_keyPVPBattlesBeforeExpGain);
}

// With hour 5 and minute 30 this is 05:30 UTC today, which may lie behind or ahead of the current
// time.
DateTime PlayerLevelRestrictionValues::ResetTime() const {
    // The clock is read once, so that year, month and day belong to the same date even around
    // midnight.
    const DateTime today = ZVKTime::UtcNow();
    return DateTime(today.Year(), today.Month(), today.Day(), m_keyUtcResetTimeHour, m_keyUtcResetTimeMinute, 0);
}

} // namespace vusk::game
