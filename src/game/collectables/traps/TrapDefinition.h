#pragma once

#include "game/app/data/Database.h"
#include "game/collectables/CollectableTypes.h"

namespace vusk::game {

/// One kind of trap: its rarity, its spell, and the base numbers that the level table scales. Only rows that can be
/// owned become traps of the player; the others exist for opponents' dungeons and events.
class TrapDefinition final : public DatabaseDefinition {
public:
    static void Describe(engine::Type<TrapDefinition>& type);

    /// The key of the trap's row in every other trap table.
    std::string ID() const override { return m_trapId; }
    game::Rarity Rarity() const { return m_rarity; }
    int MaxLevel() const { return m_maxLevel; }
    const std::string& SpellID() const { return m_spellId; }
    int BaseRechargeTimePerChargeSeconds() const { return m_baseRechargeTimePerChargeSeconds; }
    int BasePowerLevel() const { return m_basePowerLevel; }
    bool CanBeOwned() const { return m_canBeOwned; }
    int BaseSpellDamageMin() const { return m_baseSpellDamageMin; }
    int BaseSpellDamageMax() const { return m_baseSpellDamageMax; }
    int BaseSpellHealth() const { return m_baseSpellHealth; }
    /// The share of the maximum charges at or below which the trap's room offers a refill by itself.
    float RechargeShowUIScale() const { return m_rechargeShowUIScale; }

private:
    std::string m_trapId;
    game::Rarity m_rarity = game::Rarity::None;
    int m_maxLevel = 0;
    std::string m_spellId;
    int m_baseRechargeTimePerChargeSeconds = 0;
    int m_basePowerLevel = 0;
    bool m_canBeOwned = false;
    int m_baseSpellDamageMin = 0;
    int m_baseSpellDamageMax = 0;
    int m_baseSpellHealth = 0;
    float m_rechargeShowUIScale = 0;
};

using TrapDatabase = SerializableDatabase<TrapDefinition>;

} // namespace vusk::game
