#pragma once

#include "game/app/data/Database.h"
#include "game/collectables/CollectableTypes.h"
#include "game/pvp/factions/Faction.h"

namespace vusk::game {

/// How far a unit hits: in its own room, from a little way off, or from afar.
VUSK_ENUM(Range, Melee = 0, Ranged = 1, LongRanged = 2, MAX = 3);

/// One kind of fighting unit, a monster that the player may own or a hero that raids. Distances and speeds are in
/// distance units, 100 to a room.
class CharacterDefinition final : public DatabaseDefinition {
public:
    static void Describe(engine::Type<CharacterDefinition>& type);
    /// A row with nothing but its identifier.
    static std::shared_ptr<const CharacterDefinition> Named(std::string id) {
        auto row = std::make_shared<CharacterDefinition>();
        row->m_monsterId = std::move(id);
        return row;
    }

    /// Ids of ownable monsters begin with a rarity word: "nuf_common", "common", "rare" or "epic".
    std::string ID() const override { return m_monsterId; }
    /// The same without a copy, for what compares it on every frame.
    const std::string& Identifier() const { return m_monsterId; }
    const std::string& MonsterType() const { return m_monsterType; }
    game::Rarity Rarity() const { return m_rarity; }
    int MaxLevel() const { return m_maxLevel; }
    int MinDamage() const { return m_baseDamageMin; }
    int MaxDamage() const { return m_baseDamageMax; }
    int BaseHealth() const { return m_baseHealth; }
    float AttackCooldown() const { return m_attackCooldown; }
    Range AttackRange() const { return m_attackRange; }
    /// Kept with the row; nothing reads it.
    float RangeOfAttack() const { return m_rangeOfAttack; }
    float AttackProjectileSpeed() const { return m_attackProjectileSpeed; }
    float MovementSpeed() const { return m_movementSpeed; }
    /// The speed label that the info screen shows.
    const std::string& MovementSpeedTypeID() const { return m_movementSpeedType; }
    /// Seconds that a dead defender needs to revive, before its level.
    int ReviveTime() const { return m_baseReviveTimeSeconds; }
    float HealthRegenPerSecond() const { return m_healthRegenPerSecond; }
    /// 0 means no knock-back.
    float AttackKnockBackDistance() const { return m_attackKnockBackDistance; }
    /// Kept with the row; nothing reads it.
    float AttackKnockBackTime() const { return m_attackKnockBackTime; }
    const std::string& SpellID() const { return m_spellId; }
    const std::string& PassiveID() const { return m_passiveId; }
    bool CanBeOwned() const { return m_canBeOwned; }
    int BasePowerLevel() const { return m_basePowerLevel; }
    float BaseDefensePowerLevel() const { return m_baseDefensePowerLevel; }
    /// 0 to 1: the share of any knock-back that it resists.
    float PushbackResistancePercentage() const { return m_pushbackResistancePercentage; }
    Faction FactionAffiliation() const { return m_factionAffiliation; }
    bool IsImmuneToSpells() const { return m_immuneToSpells; }
    bool CanSelfRevive() const { return m_canSelfRevive; }
    float SelfReviveTime() const { return m_selfReviveTime; }
    const std::string& SpellIdCastOnSelfRevive() const { return m_spellIdCastOnSelfRevive; }
    /// The duration of its first effect also sets the length of the rage that follows a self-revive.
    const std::string& SpellIdCastOnSelfRevive2() const { return m_spellIdCastOnSelfRevive2; }
    /// Seconds of immunity after each stun; 0 or less for none.
    float StunImmunityTime() const { return m_stunImmunityTime; }
    /// Seconds before an attack may send another raider like this one, by its rarity: common, rare, and the epic
    /// value for any other.
    float GetSendNextCooldown() const;

private:
    std::string m_monsterId;
    std::string m_monsterType;
    game::Rarity m_rarity = game::Rarity::None;
    int m_maxLevel = 0;
    int m_baseDamageMin = 0;
    int m_baseDamageMax = 0;
    int m_baseHealth = 0;
    float m_attackCooldown = 0;
    Range m_attackRange = Range::Melee;
    float m_rangeOfAttack = 0;
    float m_attackProjectileSpeed = 0;
    float m_movementSpeed = 0;
    std::string m_movementSpeedType;
    int m_baseReviveTimeSeconds = 0;
    float m_healthRegenPerSecond = 0;
    float m_attackKnockBackDistance = 0;
    float m_attackKnockBackTime = 0;
    std::string m_spellId;
    std::string m_passiveId;
    bool m_canBeOwned = false;
    int m_basePowerLevel = 0;
    float m_baseDefensePowerLevel = 0;
    float m_pushbackResistancePercentage = 0;
    Faction m_factionAffiliation = Faction::Null;
    bool m_immuneToSpells = false;
    bool m_canSelfRevive = false;
    float m_selfReviveTime = 2;
    std::string m_spellIdCastOnSelfRevive;
    std::string m_spellIdCastOnSelfRevive2;
    float m_stunImmunityTime = 0;
};

using CharacterDatabase = SerializableDatabase<CharacterDefinition>;

} // namespace vusk::game
