#pragma once

#include "base/DateTime.h"
#include "engine/content/Type.h"

namespace vusk::game {

/// How PvP battles earn experience: how often a day, how much, and from which battle on.
class PlayerLevelRestrictionValues final {
public:
    static void Describe(engine::Type<PlayerLevelRestrictionValues>& type);

    /// Today, at the hour and minute of the daily reset. Only the time of day counts.
    DateTime ResetTime() const;
    int ExpGainLimit() const { return m_keyExpGainLimit; }
    int ExpGainWin() const { return m_keyExpGainWin; }
    int ExpGainLose() const { return m_keyExpGainLose; }
    int PVPBattlesBeforeExpGain() const { return m_keyPVPBattlesBeforeExpGain; }

private:
    int m_keyUtcResetTimeHour = 0;
    int m_keyUtcResetTimeMinute = 0;
    int m_keyExpGainLimit = 0;
    int m_keyExpGainWin = 0;
    int m_keyExpGainLose = 0;
    int m_keyPVPBattlesBeforeExpGain = 1;
};

} // namespace vusk::game
