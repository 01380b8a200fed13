#pragma once

#include "base/Event.h"
#include "game/collectables/IDataBasedUnit.h"
#include "game/collectables/characters/CharacterTables.h"
#include "game/spells/DamageInfo.h"
#include "game/spells/ISpell.h"
#include "game/spells/ISpellTarget.h"

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <set>
#include <utility>
#include <vector>

namespace vusk::game {

class OngoingEffect;

/// The base of every unit that fights in a raid: the player's monsters (`Defender`), the heroes that raid (`Raider`)
/// and projectiles. It turns its table rows and the effects on it into the numbers the raid uses, takes blows and
/// heals, dies, revives itself if it can, and advances its five spells.
///
/// Ownership: a unit is made by `Make` and shared (`shared_ptr`) by its owner, the character manager for defenders
/// and the raiding party for raiders; everything else keeps weak links (`engine::Ref`). A unit owns its five spells
/// and shares them only with a cast that is running. It keeps the ids of the effects on it, never the effects; an id
/// whose effect has ended counts for nothing until the registry clears it.
///
/// Numbers are floats, floored stage by stage where a stage is whole (health, damage), as the tables are balanced.
class Character : public IAnimatedUnit, public virtual IDataBasedUnit, public std::enable_shared_from_this<Character> {
public:
    static constexpr float DISTANCE_UNITS_PER_ROOM = 100;
    /// A unit nearer than this to either end of its room cannot be targeted.
    static constexpr float ROOM_EDGE_THRESHOLD = 0.1F;
    static constexpr float DEFAULT_FRENZY_DURATION = 8;
    /// The floors and ceilings that apply without a restriction table.
    static constexpr float DEFAULT_MIN_SPEED_IN_ROOMS = 0.059955F;
    static constexpr float DEFAULT_MAX_ATTACK_COOLDOWN = 6;
    /// How long a fallen unit keeps a running boost of its passives after the boost has let go of it.
    static constexpr double GLOBAL_PASSIVE_CLEAR_DELAY_SECONDS = 2;

    VUSK_NESTED_ENUM(Side, Attack = 0, Defense = 1);
    VUSK_NESTED_ENUM(DungeonOfInterest, Current = 0, Own = 1, Enemy = 2, None = 3);

    /// Makes a unit in two steps: the constructor, then the spells, which are handed the finished unit. Use this, not
    /// the constructor.
    template <class T, class... Args>
    static std::shared_ptr<T> Make(Args&&... args) {
        auto unit = std::make_shared<T>(Construction(), std::forward<Args>(args)...);
        unit->CreateSpells();
        return unit;
    }

    /// Only `Make` can give one.
    class Construction {
        friend class Character;
        Construction() = default;
    };

    Character(Construction, std::shared_ptr<const CharacterTables> tables,
              std::shared_ptr<const CharacterDefinition> definition, int level);
    /// A unit known only by its row's identifier, standing in a location: for views and sounds that need no more. It
    /// has no tables, so its numbers are 0 and its spells never fire.
    Character(std::string id, int environmentIndex);
    ~Character() override;
    Character(const Character&) = delete;
    Character& operator=(const Character&) = delete;

    // The row and the level.
    std::string Id() const override;
    const CharacterDefinition& Definition() const { return *m_definition; }
    const std::shared_ptr<const CharacterDefinition>& SharedDefinition() const { return m_definition; }
    const CharacterTables& Tables() const { return *m_tables; }
    const std::shared_ptr<const CharacterTables>& SharedTables() const { return m_tables; }
    int Level() const override { return m_level; }
    int MaxLevel() const;
    /// Takes the level only when it is not above the maximum.
    void SetLevelIfAllowed(int level);
    /// Caps the level at the maximum.
    virtual void SetLevel(int level);
    virtual bool IsLevelMaxed() const;
    Faction FactionAffiliation() const;

    // Place.
    float RoomPosition() const override { return m_roomPosition; }
    void SetRoomPosition(float position) { m_roomPosition = position; }
    float TargetPosition() const { return m_targetPosition; }
    int RoomIndex() const override { return m_roomIndex; }
    int EnvironmentIndex() const override { return m_environmentIndex; }

    // Health.
    int Health() const { return m_health; }
    /// Clamps to 0..MaxHealth and raises HealthChanged when the value changes.
    void SetHealth(int points);
    int MaxHealth() const override { return m_maxHealth; }
    float HealthRatio() const override;
    bool IsAlive() const override { return m_health > 0; }
    /// Works out the maximum again and keeps the share of health.
    void RecalculateMaxHealth();
    int DetermineMaxHealth(DungeonOfInterest forDungeon = DungeonOfInterest::Current) const;
    void ModifyHpMultiplier(float value);
    void ModifyDmgMultiplier(float value) { m_factionDmgMultiplier = value; }

    // Derived numbers.
    int DetermineMinDamage() const override;
    int DetermineMaxDamage() const override;
    int GenerateRandomUnmodifiedAttackDamage() override;
    float ModifyAttackDamage(float baseDamage) const override;
    float DetermineAttackCooldownTime() const;
    float DetermineModifiedMovementSpeedInRoomUnits() const;
    float DetermineProjectileSpeedInRoomUnits() const;
    Range GetCurrentAttackRangeBand() const;
    float DetermineAttackKnockBackDistance() const;
    bool AttackHasKnockBack() const { return DetermineAttackKnockBackDistance() > 0; }
    float DetermineHealthRegenPerSecond() const;
    float DetermineModifiedReviveTime() const;
    virtual float DeterminePowerLevel(Side side) const;
    float CalculateTapDamageMultiplier() const;
    float DetermineGlobalPassiveMultiplier() const;

    // Spells. Never null once made.
    ISpell& ActiveSpell() const { return *m_activeSpell; }
    ISpell& PassiveSpell() const { return *m_passiveSpell; }
    ISpell& StolenSpell() const { return *m_stolenSpell; }
    ISpell& SpellOnSelfRevive() const { return *m_spellCastOnSelfRevive; }
    ISpell& SpellOnSelfRevive2() const { return *m_spellCastOnSelfRevive2; }
    bool IsAllowedToCastSpells() const override;
    Teams Team() const override { return Teams::Player; }
    bool ShouldAutoCastCastableSpells() const override { return false; }
    void OnSpellCast(ISpell& /*spell*/) override {}
    void OnSpellEffectApplied(const OngoingEffect& effect, ISpellTarget& target) override;
    std::shared_ptr<const void> KeepAlive() const override { return weak_from_this().lock(); }

    // Effects on it.
    bool AddOngoingEffect(const OngoingEffect& effect) override;
    void ClearOngoingEffect(std::uint64_t effectId) override;
    bool HasOngoingEffect(std::uint64_t effectId) const override { return m_ongoingEffects.contains(effectId); }
    bool DetermineIfStunned();
    bool IsCurrentlyStunImmune() const { return m_stunImmunityCounter > 0 || m_killedButCanRevive; }
    bool HasStunImmunity() const { return m_stunImmunityTime > 0; }
    void StartStunImmunity();
    void UpdateStunImmunity(double deltaTime);
    void SetInvulDuration(float duration) { m_invulDuration = duration; }
    void UpdateInvulDuration(double deltaTime);
    bool IsInvulnerable() const { return m_invulDuration > 0; }
    bool IsTargetable() const override;
    void Knockback(float /*pushInRoomUnits*/) override {}

    // Blows, heals and time.
    bool Damage(const DamageInfo& damageInfo) override;
    void Heal(const DamageInfo& damageInfo) override;
    double HealPercent(float percent);
    void Kill();
    virtual void Revive();
    void ApplyHealthRegen(double deltaTime);
    virtual void UpdateTime(double deltaTime);
    virtual void AddTime(double deltaTime);
    void StopAllEffects();
    virtual void Steal(Character& victim);
    virtual void Unsteal();

    // The raid's animation hooks.
    void ResetAttack() override { m_isAttacking = false; }
    void HandleAnimDealDamage() override;
    void HandleAnimDeathComplete() override { DeathComplete(); }
    void OnTap() override;
    float MissChance() const { return m_missChance; }

    // Self-revival and rage.
    bool CanSelfRevive() const { return m_canSelfRevive; }
    bool KilledButCanRevive() const { return m_killedButCanRevive; }
    bool InRageMode() const { return m_inRageMode; }
    bool InRageRevive() const { return m_inRageRevive; }
    float RageDuration() const { return m_rageDuration; }
    int ReviveCount() const { return m_reviveCount; }
    void OnRageRevive();
    void OnRageReviveEnd();
    void SetRageReviveTime(float value) { m_rageReviveTime = value; }
    void UpdateRageReviveTime(double deltaTime);
    int HitsTaken() const { return m_hitsTaken; }
    bool DebugInvul() const { return m_debugInvul; }
    void ToggleDebugInvul() { m_debugInvul = !m_debugInvul; }

    // Projectiles that a ranged unit has fired and the raid has yet to spawn.
    void FireProjectile(const std::shared_ptr<Character>& target) { m_projectilesQueued.push_back(target); }
    bool HasProjectilesQueued() const { return !m_projectilesQueued.empty(); }
    /// The oldest target; ask HasProjectilesQueued first.
    std::weak_ptr<Character> DequeueProjectile();

    /// Whether an effect meant for the player's own dungeon counts where the unit is.
    static bool ShouldApplyGlobalMultiplierForOwnDungeon(bool currentlyInOwnDungeon, DungeonOfInterest forDungeon);
    /// The sum of one effect value over those of the effects named that are multipliers still running, skipping
    /// negligible ones. Units and traps read their stat bonuses this way.
    static float SumOfRunningMultipliers(const std::vector<std::uint64_t>& effectIds,
                                         const std::function<float(const OngoingEffect&)>& read);

    Event<> HealthChanged;
    Event<const DamageInfo&> Healed;
    Event<> Attack;
    Event<> Killed;
    Event<> DealDamageTarget;
    Event<const DamageInfo&>& Hurt() override { return m_hurt; }

protected:
    /// The second step of making a unit: its spells, which may ask it anything.
    virtual void CreateSpells();
    virtual void OnKilled();
    /// The unit's own attack, when its attack animation lands and did not miss.
    virtual void DealDamage() {}
    virtual void DeathComplete() {}
    /// Turns damage on a unit that revives itself into assault points of the event run.
    void DealPointsDamage(const DamageInfo& damageInfo, bool useMultiplier);
    std::shared_ptr<ISpell> MakeSpell(std::string_view id);
    const CharacterLevelDefinition* GetLevelData() const;

    /// The five spells, in the order in which hooks reach them. A copy, so that a hook may replace one.
    std::array<std::shared_ptr<ISpell>, 5> FiveSpells() const;

    float m_roomPosition = 0;
    float m_targetPosition = 0;
    int m_environmentIndex = -1;
    int m_roomIndex = -1;
    bool m_isAttacking = false;
    bool m_inRageMode = false;
    float m_rageDurationCounter = 0;

    /// Lowers the flag that the last stun check raised; true when it was up.
    bool ClearStunFlag() { return std::exchange(m_isStunned, false); }

private:
    /// The sum of one effect value over the lasting multiplier effects on the unit, skipping negligible ones.
    float EffectSum(const std::function<float(const OngoingEffect&)>& read) const;
    static bool InEventMode();
    void RemoveOngoingEffect(std::uint64_t effectId);

    std::shared_ptr<const CharacterTables> m_tables;
    std::shared_ptr<const CharacterDefinition> m_definition;
    int m_level = 0;
    int m_health = 0;
    int m_hitsTaken = 0;
    std::deque<std::weak_ptr<Character>> m_projectilesQueued;
    std::shared_ptr<ISpell> m_activeSpell;
    std::shared_ptr<ISpell> m_passiveSpell;
    std::shared_ptr<ISpell> m_stolenSpell;
    std::shared_ptr<ISpell> m_spellCastOnSelfRevive;
    std::shared_ptr<ISpell> m_spellCastOnSelfRevive2;
    mutable std::shared_ptr<const CharacterLevelDefinition> m_levelData;
    bool m_canSelfRevive = false;
    bool m_killedButCanRevive = false;
    float m_selfReviveTime = 0;
    float m_selfReviveTimeCounter = 0;
    float m_rageDuration = 0;
    bool m_inRageRevive = false;
    float m_rageReviveTime = 0;
    float m_rageReviveTimeCounter = 0;
    bool m_debugInvul = false;
    double m_healthAccumulator = 0;
    std::set<std::uint64_t> m_ongoingEffects;
    std::vector<std::uint64_t> m_ongoingMultiplierEffects;
    bool m_isStunned = false;
    int m_maxHealth = 1;
    float m_factionHpMultiplier = 1;
    float m_factionDmgMultiplier = 1;
    float m_stunImmunityTime = 0;
    float m_stunImmunityCounter = 0;
    float m_invulDuration = 0;
    float m_missChance = 0;
    int m_reviveCount = 0;
    Event<const DamageInfo&> m_hurt;
};

} // namespace vusk::game
