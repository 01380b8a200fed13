#pragma once

#include "game/app/data/Database.h"

namespace vusk::game {

/// One level, for every unit: the duplicates that the next level costs by rarity, and the factors on a unit's numbers.
class CharacterLevelDefinition final : public DatabaseDefinition {
public:
    static void Describe(engine::Type<CharacterLevelDefinition>& type);

    std::string ID() const override { return std::to_string(m_monsterLevel); }
    int MonsterLevel() const { return m_monsterLevel; }
    int NextLevelCommon() const { return m_nextLevelCostCommon; }
    int NextLevelRare() const { return m_nextLevelCostRare; }
    int NextLevelEpic() const { return m_nextLevelCostEpic; }
    float MinDamageMultiplier() const { return m_damageMinMultiplier; }
    float MaxDamageMultiplier() const { return m_damageMaxMultiplier; }
    float HealthMultiplier() const { return m_healthMultiplier; }
    float AttackCooldownMultiplier() const { return m_attackCooldownMultiplier; }
    float MovementSpeedMultiplier() const { return m_movementSpeedMultiplier; }
    float ReviveTimeSecondsMultiplier() const { return m_reviveTimeSecondsMultiplier; }
    float HealthRegenPerSecondMultiplier() const { return m_healthRegenPerSecondMultiplier; }
    float PowerLevelMultiplier() const { return m_powerLevelMultiplier; }

private:
    int m_monsterLevel = 0;
    int m_nextLevelCostCommon = 0;
    int m_nextLevelCostRare = 0;
    int m_nextLevelCostEpic = 0;
    float m_damageMinMultiplier = 1;
    float m_damageMaxMultiplier = 1;
    float m_healthMultiplier = 1;
    float m_attackCooldownMultiplier = 1;
    float m_movementSpeedMultiplier = 1;
    float m_reviveTimeSecondsMultiplier = 1;
    float m_healthRegenPerSecondMultiplier = 1;
    float m_powerLevelMultiplier = 1;
};

/// The level table. Rows are looked for at their place first, and then by a scan, so that one out of order is found.
class CharacterLevelDatabase final : public SerializableDatabase<CharacterLevelDefinition> {
public:
    /// Null when no row has that level.
    Row GetDataForLevel(int level) const;
};

} // namespace vusk::game
