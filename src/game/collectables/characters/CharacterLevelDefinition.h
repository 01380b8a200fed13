/*
 * Holds one row of the level table, which applies to units of every kind: a unit's own row gives
 * the base numbers and this row the factors for its level. The manager's table check looks rows up
 * by level and demands one for each level that a unit can reach.
 */
#pragma once

#include "game/collectables/CollectableLevelDefinition.h"

namespace vusk::game {

/// One level, for every unit: the duplicates that the next level costs by rarity, and the factors on a unit's numbers.
class CharacterLevelDefinition final : public CollectableLevelDefinition {
public:
    static void Describe(engine::Type<CharacterLevelDefinition>& type);

    // The identifier is the level in decimal digits, so level 7 is found under "7".
    std::string ID() const override { return std::to_string(m_monsterLevel); }
    int Level() const override { return m_monsterLevel; }
    int MonsterLevel() const { return m_monsterLevel; }
    int NextLevelCommon() const { return NextLevelCostCommon(); }
    int NextLevelRare() const { return NextLevelCostRare(); }
    int NextLevelEpic() const { return NextLevelCostEpic(); }
    /// Kept with the row; nothing reads it.
    double LevelUpGoldCost() const { return m_levelUpGoldCost; }
    float MinDamageMultiplier() const { return m_damageMinMultiplier; }
    float MaxDamageMultiplier() const { return m_damageMaxMultipler; }
    float HealthMultiplier() const { return m_healthMultiplier; }
    float AttackCooldownMultiplier() const { return m_attackCooldownMultiplier; }
    float MovementSpeedMultipler() const { return m_movementSpeedMultipler; }
    float ReviveTimeSecondsMultiplier() const { return m_reviveTimeSecondsMultiplier; }
    float HealthRegenPerSecondMultipler() const { return m_healthRegenPerSecondMultipler; }
    float PowerLevelMultiplier() const { return m_powerLevelMultiplier; }

private:
    int m_monsterLevel = 0;
    double m_levelUpGoldCost = 0;
    // The factors start at 1 and not 0, so one that is never filled in leaves the base number as
    // it is instead of wiping it out.
    float m_damageMinMultiplier = 1;
    float m_damageMaxMultipler = 1;
    float m_healthMultiplier = 1;
    float m_attackCooldownMultiplier = 1;
    float m_movementSpeedMultipler = 1;
    float m_reviveTimeSecondsMultiplier = 1;
    float m_healthRegenPerSecondMultipler = 1;
    float m_powerLevelMultiplier = 1;
};

/// The level table.
class CharacterLevelDatabase final : public LevelDatabase<CharacterLevelDefinition> {};

} // namespace vusk::game
