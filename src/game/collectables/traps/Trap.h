#pragma once

#include "base/Event.h"
#include "engine/scene/Ref.h"
#include "game/collectables/ACollectable.h"
#include "game/collectables/characters/Character.h"
#include "game/collectables/traps/TrapTables.h"
#include "game/profile/IProfileDelegate.h"
#include "game/spells/DamageInfo.h"
#include "game/spells/ISpell.h"
#include "game/spells/ISpellTarget.h"

#include <cstdint>
#include <memory>
#include <set>
#include <vector>

namespace vusk::game {

class OngoingEffect;
class Raid;

/// A trap that the player owns and sets in a room. It has no health: it holds charges instead. While it stands in a
/// room of the set-up in force and a raid runs there, the first raider to walk into its trigger band sets it off; it
/// spends a charge, plays its trigger animation, and at the animation's damage frame casts its one spell at that
/// raider. Spent charges come back one by one on a wall-clock timer, all at once for gems, or on a level-up.
///
/// Ownership: the trap manager owns one trap per ownable row for the whole run, and the opponent's trap collection
/// owns the traps of an attacked dungeon until it is refilled (`shared_ptr`); set-ups name traps by identifier and
/// screens keep weak links. A trap owns its spell. It keeps the ids of the effects on it, never the effects.
///
/// It stores itself under "TRP-" and its identifier, only while the player's own dungeon is shown; a save asked for
/// while another dungeon is shown waits until the player is home (see TakeDeferredSave). A stored level outside the
/// level table is brought inside it.
class Trap : public IAnimatedUnit,
             public ACollectable,
             public IProfileDelegate,
             public std::enable_shared_from_this<Trap> {
public:
    static constexpr std::string_view PROFILE_KEY_FORMAT = "TRP-{0}";

    /// Makes a trap in two steps, the constructor and then its spell, which is handed the finished trap.
    static std::shared_ptr<Trap> Make(std::shared_ptr<const TrapTables> tables,
                                      std::shared_ptr<const TrapDefinition> definition, int level);

    /// Only `Make` can give one.
    class Construction {
        friend class Trap;
        Construction() = default;
    };

    Trap(Construction, std::shared_ptr<const TrapTables> tables, std::shared_ptr<const TrapDefinition> definition,
         int level);
    /// A trap known only by its identifier, standing in a location: for views and sounds that need no more. It has no
    /// tables, so its numbers are 0, it never fires and it stores nothing.
    Trap(std::string id, int environmentIndex,
         TrapVisualDefinition visuals = TrapVisualDefinition::Voiced(SFXAudioKey::None, SFXAudioKey::None));
    ~Trap() override;
    Trap(const Trap&) = delete;
    Trap& operator=(const Trap&) = delete;

    // Collectable state.
    std::string Id() const override { return m_id; }
    game::Rarity Rarity() const override;
    int FirstTimeWeight() const override;
    int Weight() const override;
    bool IsLimitedEdition() const override { return false; }
    int Level() const override { return m_level; }
    int MaxLevel() const;
    bool IsLevelMaxed() const override { return m_level >= MaxLevel(); }

    /// Null only for a stand-in.
    const TrapDefinition* Definition() const { return m_definition.get(); }
    /// An empty row when the visual table has none for it.
    const TrapVisualDefinition& Visuals() const;
    const TrapLevelDefinition* LevelDefinition() const { return m_levelDefinition.get(); }
    ISpell& Spell() const { return *m_spell; }

    /// Only for the traps of an opponent's dungeon, which are available without being owned.
    void SetLockState(LockState state) { m_lockState = state; }
    /// An opponent's trap shares its identifier, and so its record's key, with the player's own: it must never be
    /// stored, whichever dungeon is shown.
    void MarkAsOpponents() { m_isOpponents = true; }
    bool IsOpponents() const { return m_isOpponents; }
    /// -1 for a rarity that does not level.
    int DuplicatesRequiredForNextLevel() const override;
    bool CanLevelUp() const override;
    /// Sets the level, inside the level table, and fills the charges; no events and no save.
    void SetLevel(int level) override;
    int CalculateTotalDuplicatesAcquired() const override;

    // Charges.
    int Charges() const { return m_chargesRemaining; }
    /// 0 for a level without charges: such a trap never fires by itself.
    virtual int MaxCharges() const;
    /// Clamps to 0..MaxCharges and raises ChargesChanged when the value changes. For tools and tests.
    void SetCharges(int charges);
    /// The share of the charges at or below which its room offers a refill by itself.
    virtual float RechargeShowUIScale() const;
    /// Whole seconds that one charge takes to come back.
    int RechargeTimePerCharge() const;
    double RechargeTimestamp() const { return m_rechargeTimestamp; }
    int CalculateRemainingSecondsToFullyRecharge() const;
    int CalculateRemainingSecondsToFullyRecharge(int chargesRemaining, double nextRechargeTimestamp) const;
    /// Gems for a full refill now.
    int RechargePrice() const { return CalculateTotalRechargePrice(); }
    int CalculateTotalRechargePrice() const;
    int CalculateTotalRechargePrice(int chargesRemaining, double nextRechargeTimestamp) const;
    int CalculateMaxSecondsToFullyRecharge() const;
    int CalculateMaxRechargePrice() const;
    /// The part of the current charge's wait still ahead, 0 to 1; 0 while no charge is on its way.
    float CalculateRechargeAmount() const;
    /// Seconds it rests after firing.
    float GetRetriggerTime() const;
    float TriggerCooldown() const { return m_triggerCooldown; }
    bool IsCoolingDown() const;
    void ConsumeCharge();
    /// Fills every charge at once and saves.
    void Recharge();
    /// Gives back the charges that the wall clock has earned, unless a raid stands in its room.
    void UpdateAndRestoreCharges();

    // Placement, which only the set-up in force knows.
    void UpdateDungeonSetupCache();
    int EnvironmentIndex() const override;
    int RoomIndex() const override;
    bool IsAssigned() const;
    /// Placed, and a running raid has reached its room.
    bool IsBusy() const;
    void DirtyLocationCache() { m_cacheDirty = true; }
    /// The new mark goes, and is saved, once the player has placed it.
    void OnAssigned();
    void OnUnassigned();
    float RoomPosition() const override { return m_roomPosition; }
    /// Set by the raid view as it places the trap's figure.
    void SetRoomPosition(float position) { m_roomPosition = position; }

    // Caster.
    Teams Team() const override;
    bool IsAllowedToCastSpells() const override;
    bool ShouldAutoCastCastableSpells() const override { return true; }
    int MaxHealth() const override { return m_maxHealth; }
    void OnSpellCast(ISpell& /*spell*/) override {}
    void OnSpellEffectApplied(const OngoingEffect& /*effect*/, ISpellTarget& /*target*/) override {}
    int GenerateRandomUnmodifiedAttackDamage() override;
    float ModifyAttackDamage(float baseDamage) const override;
    int DetermineMinDamage() const override;
    int DetermineMaxDamage() const override;
    int DetermineMaxHealth(Character::DungeonOfInterest forDungeon) const;
    void RecalculateMaxHealth() { m_maxHealth = DetermineMaxHealth(Character::DungeonOfInterest::Current); }
    float DeterminePowerLevel() const;
    std::shared_ptr<const void> KeepAlive() const override { return weak_from_this().lock(); }

    // Target and location.
    bool AddOngoingEffect(const OngoingEffect& effect) override;
    void ClearOngoingEffect(std::uint64_t effectId) override;
    bool HasOngoingEffect(std::uint64_t effectId) const override { return m_ongoingEffects.contains(effectId); }
    bool IsAlive() const override;
    bool IsTargetable() const override { return IsAlive(); }
    void Knockback(float /*pushInRoomUnits*/) override {}
    /// Tells its listeners; a trap loses nothing and is never killed.
    bool Damage(const DamageInfo& damageInfo) override;
    void Heal(const DamageInfo& /*damageInfo*/) override {}
    bool IsSilencedOrStopped() const;
    static bool IsSilenceOrStopEffect(const OngoingEffect& effect);
    void StopAllEffects();
    /// Starts its spell again once it is placed and alive: after loading, after a raid and on placement.
    void RecastPassive();
    Event<const DamageInfo&>& Hurt() override { return m_hurt; }

    // The raid view's animation hooks.
    float HealthRatio() const override { return 1; }
    void ResetAttack() override {}
    /// The trigger animation's damage frame: the spell goes off at every raider that set the trap off.
    void HandleAnimDealDamage() override;
    void HandleAnimDeathComplete() override {}
    void OnTap() override { m_spell->OnTap(); }
    /// Raiders whose shot is waiting for the damage frame.
    int PendingTargets() const { return static_cast<int>(m_targetedRaiders.size()); }

    // Time.
    /// One frame: the spell, the rest after firing, and the watch on its trigger band.
    void Update(double deltaTime);
    void AddTime(double deltaTime) { m_spell->AddTime(deltaTime); }

    // Stored state.
    const std::string& ProfileKey() const { return m_profileKey; }
    void SaveProfile() override;
    void LoadProfile() override;
    void PostLoadProfile() override;
    /// Whether a save was asked for while another dungeon was shown; clears the mark. The manager asks again once the
    /// player is home, so that a refill or a win during an attack is not lost.
    bool TakeDeferredSave() { return std::exchange(m_saveDeferred, false); }

    Event<> SpecialAttack;
    Event<> AssignedStateChanged;
    Event<> ChargesChanged;
    Event<> RechargeProgress;

protected:
    void QueueSave() override;
    /// An owned trap starts full.
    void OnAdopted() override;
    void TakeNextLevel() override;
    /// A new level fills the charges.
    void OnLeveledUp() override;

private:
    void CreateSpell();
    void TakeLevel(int level);
    /// The level that the table can hold: 1 up to the row's maximum, and no higher than the table has rows for.
    int ClampLevel(int level) const;
    /// The sum of one levelled value over the multiplier effects on the trap that actually run, skipping negligible
    /// ones.
    float EffectSum(float (*read)(const OngoingEffect&)) const;
    static bool InOwnDungeon();
    /// The raid in that location, if any.
    static Raid* RaidIn(int environmentIndex);

    std::string m_id;
    std::shared_ptr<const TrapTables> m_tables;
    bool m_saveDeferred = false;
    std::string m_profileKey;
    double m_rechargeTimestamp = 0;
    int m_chargesRemaining = 0;
    int m_level = 1;
    int m_maxHealth = 0;
    bool m_standIn = false;
    bool m_isOpponents = false;
    mutable bool m_cacheDirty = true;
    mutable int m_cachedDungeonSetup = -1;
    mutable int m_cachedEnvironmentIndex = -1;
    mutable int m_cachedRoomIndex = -1;
    float m_roomPosition = 0;
    std::shared_ptr<const TrapDefinition> m_definition;
    std::shared_ptr<const TrapLevelDefinition> m_levelDefinition;
    std::shared_ptr<const TrapChargeDefinition> m_chargeDefinition;
    std::shared_ptr<const TrapRetriggerDefinition> m_retriggerDefinition;
    std::shared_ptr<const TrapUnlockDefinition> m_unlockDefinition;
    std::shared_ptr<const TrapVisualDefinition> m_visuals;
    std::unique_ptr<ISpell> m_spell;
    std::set<std::uint64_t> m_ongoingEffects;
    std::vector<std::uint64_t> m_ongoingMultiplierEffects;
    std::vector<engine::Ref<ISpellTarget>> m_targetedRaiders;
    std::vector<engine::Ref<ISpellTarget>> m_raidersInTrigger;
    float m_triggerCooldown = 0;
    Event<const DamageInfo&> m_hurt;
};

} // namespace vusk::game
