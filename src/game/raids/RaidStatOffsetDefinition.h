#pragma once

#include "game/app/data/Database.h"

namespace vusk::game {

/// How much stronger the heroes of an audit come against a defence of up to this power level.
class RaidStatOffsetDefinition final : public DatabaseDefinition {
public:
    static void Describe(engine::Type<RaidStatOffsetDefinition>& type);

    /// The rows have no identifier.
    std::string ID() const override { return {}; }
    int LifeTimePrestigeGained() const { return m_dungeonPowerLevelThreshold; }
    int RaidAttackerLevelIncrease() const { return m_raidAttackerLevelIncrease; }
    float RaidAttackerLevelMultiplier() const { return m_raidAttackerLevelMultiplier; }

private:
    int m_dungeonPowerLevelThreshold = 0;
    int m_raidAttackerLevelIncrease = 0;
    float m_raidAttackerLevelMultiplier = 0;
};

/// Rows in ascending order of their threshold.
class RaidStatOffsetDatabase final : public SerializableDatabase<RaidStatOffsetDefinition> {
public:
    /// The first row whose threshold reaches the power level, else the last; none for an empty table.
    Row GetOffsetForPowerLevel(float powerLevel) const;
    /// Levels per raid won since the last prestige: the first row's.
    float RaidAttackerLevelMultiplier() const;
};

} // namespace vusk::game
