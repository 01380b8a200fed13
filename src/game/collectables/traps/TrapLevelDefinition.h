#pragma once

#include "game/app/data/Database.h"

namespace vusk::game {

/// One level, shared by every trap: the duplicates that the next level costs by rarity, and the factors on a trap's
/// base numbers. Row i of the table is level i + 1.
class TrapLevelDefinition final : public DatabaseDefinition {
public:
    static void Describe(engine::Type<TrapLevelDefinition>& type);

    std::string ID() const override { return std::to_string(m_trapLevel); }
    int Level() const { return m_trapLevel; }
    int NextLevelCostCommon() const { return m_nextLevelCostCommon; }
    int NextLevelCostRare() const { return m_nextLevelCostRare; }
    int NextLevelCostEpic() const { return m_nextLevelCostEpic; }
    float SpellDamageMinMultiplier() const { return m_spellDamageMinMultiplier; }
    float SpellDamageMaxMultiplier() const { return m_spellDamageMaxMultiplier; }
    float SpellHealthMultipler() const { return m_spellHealthMultipler; }
    float RechargeTimePerChargeMultiplier() const { return m_rechargeTimePerChargeMultiplier; }
    float PowerLevelMultiplier() const { return m_powerLevelMultiplier; }

private:
    int m_trapLevel = 0;
    int m_nextLevelCostCommon = 0;
    int m_nextLevelCostRare = 0;
    int m_nextLevelCostEpic = 0;
    float m_spellDamageMinMultiplier = 1;
    float m_spellDamageMaxMultiplier = 1;
    float m_spellHealthMultipler = 1;
    float m_rechargeTimePerChargeMultiplier = 1;
    float m_powerLevelMultiplier = 1;
};

/// The trap level table. A row is looked for at its place first, then by a scan, so that one out of order is found.
class TrapLevelDatabase final : public SerializableDatabase<TrapLevelDefinition> {
public:
    /// Null when no row has that level.
    Row GetDataForLevel(int level) const;
};

} // namespace vusk::game
