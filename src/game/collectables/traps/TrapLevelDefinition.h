#pragma once

#include "game/collectables/CollectableLevelDefinition.h"

namespace vusk::game {

/// One level, shared by every trap: the duplicates that the next level costs by rarity, and the factors on a trap's
/// base numbers. Row i of the table is level i + 1.
class TrapLevelDefinition final : public CollectableLevelDefinition {
public:
    static void Describe(engine::Type<TrapLevelDefinition>& type);

    std::string ID() const override { return std::to_string(m_trapLevel); }
    int Level() const override { return m_trapLevel; }
    float SpellDamageMinMultiplier() const { return m_spellDamageMinMultiplier; }
    float SpellDamageMaxMultiplier() const { return m_spellDamageMaxMultiplier; }
    float SpellHealthMultipler() const { return m_spellHealthMultipler; }
    float RechargeTimePerChargeMultiplier() const { return m_rechargeTimePerChargeMultiplier; }
    float PowerLevelMultiplier() const { return m_powerLevelMultiplier; }

private:
    int m_trapLevel = 0;
    float m_spellDamageMinMultiplier = 1;
    float m_spellDamageMaxMultiplier = 1;
    float m_spellHealthMultipler = 1;
    float m_rechargeTimePerChargeMultiplier = 1;
    float m_powerLevelMultiplier = 1;
};

/// The trap level table.
class TrapLevelDatabase final : public LevelDatabase<TrapLevelDefinition> {};

} // namespace vusk::game
