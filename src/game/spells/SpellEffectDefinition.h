#pragma once

#include "game/app/data/Database.h"
#include "game/economy/multipliers/MultiplierTypes.h"

namespace vusk::game {

/// The numbers of one spell effect: its delay and duration, how it grows with its caster's level, and the values it
/// applies. Values are read through `OngoingEffect::LevelledMultiply`, never raw, except where a reader says so.
class SpellEffectDefinition final : public DatabaseDefinition {
public:
    static void Describe(engine::Type<SpellEffectDefinition>& type);

    /// The row's identifier.
    std::string ID() const override { return m_spellEffectId; }
    /// The same without a copy, for what looks the row up on every frame.
    const std::string& Identifier() const { return m_spellEffectId; }
    /// Seconds between the trigger and the start.
    float DelaySeconds() const { return m_delayTimeSeconds; }
    /// 0 makes an instant effect, but for stuns and for self-firing spells without cool-down; also the spacing of
    /// repeats.
    float DurationSeconds() const { return m_durationSeconds; }
    float PerLevelDurationMultiplier() const { return m_durationLevelMultiplier; }
    /// Ends once its caster is dead.
    bool EndWhenCasterDies() const { return m_removeOnCasterDeath; }
    /// Above 0 scales the values exponentially with the caster's level.
    float PerLevelEffectExponent() const { return m_levelToThePowerOfLevel; }
    /// Linear growth of the values per level.
    float PerLevelEffectMultiplier() const { return m_levelMultiplier; }
    /// A share of the caster's maximum health.
    float Heal() const { return m_heal; }
    /// A multiple of one attack of the caster.
    float Nuke() const { return m_nuke; }
    float BaseHealthMultiplier() const { return m_baseHealthMultiplier; }
    float AttackDamageMultiplier() const { return m_attackDamageMultiplier; }
    float AttackCooldownMultiplier() const { return m_attackCooldownMultiplier; }
    float MovementSpeedMultiplier() const { return m_movementSpeedMultiplier; }
    float TapDamageMultiplier() const { return m_tapDamageMultiplier; }
    /// Above 0.0001 the effect is a stun.
    float StunDurationSeconds() const { return m_stunDurationSeconds; }
    bool DisableTrap() const { return m_disableTrap; }
    /// Knock-back; 100 is one room.
    float PushDistance() const { return m_pushForce; }
    /// A factor on the gold of rooms.
    float GoldProductionMultiplier() const { return m_goldProductionMultiplier; }
    /// A factor on the speed of rooms.
    float GoldProductionSpeedMultiplier() const { return m_goldProductionSpeedMultiplier; }
    /// Grants that many seconds of the dungeon's gold.
    float GenerateGoldSeconds() const { return m_generateGoldSeconds; }
    float DungeonDollarBonusIncrease() const { return m_dungeonDollarBonusIncrease; }
    float DungeonDollarPrestigeMultiplier() const { return m_dungeonDollarPrestigeMultiplier; }
    float WheelMultiplier() const { return m_wheelMultiplier; }
    float BonusRaidKeyMultiplier() const { return m_bonusRaidKeyMultiplier; }
    /// Turns that share of each heal into damage.
    float Curse() const { return m_curse; }
    /// Targets may not cast while it runs.
    bool Silence() const { return m_silence; }
    /// Applications after a delayed first one.
    int RepeatCount() const { return m_repeatCount; }
    /// Takes that share off each spell hit.
    float SpellShield() const { return m_spellShield; }
    float ShortenAuditTimerSeconds() const { return m_shortenAuditTimerSeconds; }
    /// Its gold multipliers count while the game is in front.
    bool Online() const { return m_online; }
    /// And while it is away.
    bool Offline() const { return m_offline; }
    /// When its gold multipliers count, from the two switches. A row with neither counts while the game is in front,
    /// with a warning.
    game::MultiplierAppState MultiplierAppState() const;
    /// Values grow with the number of owned rooms.
    bool IsRoomScaling() const { return m_roomScaling; }
    float StatusAilmentInterval() const { return m_statusAilmentInterval; }
    /// Above 0 makes it an ailment.
    int StatusAilmentTotalTicks() const { return m_statusAilmentTotalTicks; }
    float GlobalPassiveMultiplier() const { return m_globalPassiveMultiplier; }
    /// A scale row that replaces the level formula.
    const std::string& CustomScaleId() const { return m_customScaleId; }
    /// Makes its caster steal the first unit's passive spell.
    float StealMultiplier() const { return m_stealMultiplier; }
    /// Invulnerability given to the caster when it is triggered.
    float InvulDuration() const { return m_invulDuration; }
    /// 0 to 100: the chance that an affected unit's attack misses.
    float MissChance() const { return m_missChance; }
    /// Health and attack values grow with the index of the room cast in.
    bool MultiplyOwnedRoomsBelow() const { return m_multiplyOwnedRoomsBelow; }

    bool IsUsingExponentialScaling() const { return m_levelToThePowerOfLevel > 0; }
    bool IsStatusAilment() const { return m_statusAilmentTotalTicks > 0; }
    bool IsStun() const { return m_stunDurationSeconds > 0.0001F; }

private:
    std::string m_spellEffectId;
    float m_delayTimeSeconds = 0;
    float m_durationSeconds = 0;
    float m_durationLevelMultiplier = 0;
    bool m_removeOnCasterDeath = false;
    float m_levelToThePowerOfLevel = 0;
    float m_levelMultiplier = 0;
    float m_heal = 0;
    float m_nuke = 0;
    float m_baseHealthMultiplier = 0;
    float m_attackDamageMultiplier = 0;
    float m_attackCooldownMultiplier = 0;
    float m_movementSpeedMultiplier = 0;
    float m_tapDamageMultiplier = 0;
    float m_stunDurationSeconds = 0;
    bool m_disableTrap = false;
    float m_pushForce = 0;
    float m_goldProductionMultiplier = 0;
    float m_goldProductionSpeedMultiplier = 0;
    float m_generateGoldSeconds = 0;
    float m_dungeonDollarBonusIncrease = 0;
    float m_dungeonDollarPrestigeMultiplier = 0;
    float m_wheelMultiplier = 0;
    float m_bonusRaidKeyMultiplier = 0;
    float m_curse = 0;
    bool m_silence = false;
    int m_repeatCount = 0;
    float m_spellShield = 0;
    float m_shortenAuditTimerSeconds = 0;
    bool m_online = true;
    bool m_offline = true;
    bool m_roomScaling = false;
    float m_statusAilmentInterval = 0;
    int m_statusAilmentTotalTicks = 0;
    float m_globalPassiveMultiplier = 0;
    std::string m_customScaleId;
    float m_stealMultiplier = 0;
    float m_invulDuration = 0;
    float m_missChance = 0;
    bool m_multiplyOwnedRoomsBelow = false;
};

using SpellEffectDatabase = SerializableDatabase<SpellEffectDefinition>;

} // namespace vusk::game
