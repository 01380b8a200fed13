/*
 * Holds one row of the energy cost table, readable but not changeable through its accessors. Rows
 * are either filled from content through Describe or built in code with the four-value
 * constructor.
 */
#pragma once

#include "game/app/data/Database.h"

namespace vusk::game {

/// What energy gives and costs after a number of resets bought in one period.
class EnergyCostDefinition final : public DatabaseDefinition {
public:
    static void Describe(engine::Type<EnergyCostDefinition>& type);

    EnergyCostDefinition() = default;
    // EnergyManager uses this to build rows for resets beyond the end of the table.
    EnergyCostDefinition(int refillCount, int refillCost, int maxKeys, int bonusKeys)
        : m_raidEnergyRefillCount(refillCount),
          m_refillGemCost(refillCost),
          m_keysMax(maxKeys),
          m_keyBonus(bonusKeys) {}

    // The reset count is the row's key, so two rows must not share one.
    std::string ID() const override { return std::to_string(m_raidEnergyRefillCount); }

    int RefillCount() const { return m_raidEnergyRefillCount; }
    int RefillCost() const { return m_refillGemCost; }
    int MaxKeys() const { return m_keysMax; }
    int BonusKeys() const { return m_keyBonus; }

private:
    int m_raidEnergyRefillCount = 0;
    int m_refillGemCost = 0;
    int m_keysMax = 0;
    int m_keyBonus = 0;
};

using EnergyCostDatabase = SerializableDatabase<EnergyCostDefinition>;

} // namespace vusk::game
