#pragma once

#include "base/DateTime.h"
#include "game/collectables/ACollectable.h"
#include "game/collectables/characters/Character.h"
#include "game/collectables/characters/CharacterUnlockDefinition.h"
#include "game/profile/IProfileDelegate.h"

namespace vusk::game {

/// A monster that the player owns, levels with duplicates and places in a room to defend it. A dead one counts down
/// to its revival, which gems can skip. It stores itself under "DEF-" and its identifier.
///
/// The character manager owns every defender for the whole run; set-ups, screens and raids keep weak links. Its place
/// lives in the active defence set-up, not here.
///
/// A stored level outside the level table is brought inside it, and stored health is read against the maximum of
/// the stored level, so that neither a damaged save nor a restart changes a monster.
class Defender : public Character, public ACollectable, public IProfileDelegate {
public:
    static constexpr std::string_view PROFILE_KEY_FORMAT = "DEF-{0}";

    Defender(Construction construction, std::shared_ptr<const CharacterTables> tables,
             std::shared_ptr<const CharacterDefinition> definition, int level);
    /// A monster known only by its identifier, in a location: for views that need no more.
    Defender(std::string id, int environmentIndex);

    std::string Id() const override { return Character::Id(); }
    int Level() const override { return Character::Level(); }
    void SetLevel(int level) override { Character::SetLevel(level); }
    bool IsLevelMaxed() const override { return Character::IsLevelMaxed(); }
    game::Rarity Rarity() const override;

    // Collectable state.
    bool IsLimitedEdition() const override;
    int FirstTimeWeight() const override;
    int Weight() const override;
    /// -1 for a rarity that does not level.
    int DuplicatesRequiredForNextLevel() const override;
    bool CanLevelUp() const override;
    /// Sets the level with no events and no save, and fills health to the new maximum.
    void ForceSetLevel(int level);
    int CalculateTotalDuplicatesAcquired() const override;

    // Sides and casting.
    Teams Team() const override { return m_team; }
    /// The opponent's monsters belong to the enemy while the player attacks their dungeon.
    void SetTeam(Teams team) { m_team = team; }
    bool ShouldAutoCastCastableSpells() const override { return m_team == Teams::Enemy; }
    void OnSpellCast(ISpell& spell) override;
    /// A monster that rises by itself always may; any other only while placed, and never while the player edits the
    /// defence against other players.
    bool IsAllowedToCastSpells() const override;

    /// A unit's own clocks, then, in the player's own dungeon, the regeneration of its health.
    void UpdateTime(double deltaTime) override;
    void AddTime(double deltaTime) override;

    // Death and revival.
    bool Damage(const DamageInfo& damageInfo) override;
    void Revive() override;
    /// The player's cast from the room's spell button: the active, the passive and the stolen spell hear it, in that
    /// order.
    void CastSpell();
    /// Ends what each of its five spells runs.
    void StopEffects();
    /// Takes the victim's passive skill. Taken from another monster, the skill keeps step with that monster's
    /// levels; whoever else listens to the victim's levels goes on hearing them.
    void Steal(Character& victim) override;
    /// The stolen skill's numbers, again at the level of the monster it came from.
    void RecalculateStolenSpell();
    /// Revives it once its waiting time is over.
    void CheckRevive();
    DateTime ReviveTime() const { return m_reviveTime; }
    /// The gems that skip the rest of the wait, and the whole wait, at that price per second.
    int DetermineCostToReviveNow(float gemsPerSecond) const;
    int DetermineMaxReviveCost(float gemsPerSecond) const;
    /// The same at the price that the game's timer values set.
    int DetermineMaxReviveCost() const;
    /// While on, defenders take no blows (a debug switch of the manager).
    void SetImmortal(bool immortal) { m_immortal = immortal; }
    void SetInOwnDungeon(bool own) { m_inOwnDungeon = own; }

    // Stored state.
    const std::string& ProfileKey() const { return m_profileKey; }
    void SaveProfile() override;
    void LoadProfile() override;
    void PostLoadProfile() override;
    /// For testing: back to an unowned monster at level 1 with no duplicates, which is saved.
    void _Debug_Abandon();

    Event<> LeveledUp;
    Event<> Revived;
    Event<> SpecialAttack;

    // In a raid.
    /// One frame of its fight: stuns, specials, and an attack on the first raider in reach once its cool-down has
    /// passed. The blow itself lands when the attack's clip reports its hit.
    void RaidUpdate(double deltaTime);
    /// The long pose after a held raid, and the short one of a placement.
    void Victory();
    void VictoryShort();
    float VictoryTime() const { return m_victorySecondsRemaining; }
    bool IsStunnedInRaid() const { return m_stunned; }

    Event<> EnterVictory;
    Event<> ExitVictory;
    Event<> Stunned;
    Event<> UnStunned;
    Event<> RageStart;
    Event<> RageEnd;

    // Its place, read from the set-up in force and kept until that set-up changes or marks it stale.
    int EnvironmentIndex() const override;
    int RoomIndex() const override;
    virtual int GetActiveEnvironmentIndex() const { return EnvironmentIndex(); }
    virtual int GetActiveRoomIndex() const { return RoomIndex(); }
    /// Whether it has a room in the set-up in force.
    bool IsAssigned() const;
    /// Alive, or standing anyway while the player edits the defence against other players, where no one falls.
    bool ShouldBeShownAsAlive() const;
    virtual bool ShouldBeShownAsAssigned() const;
    void DirtyLocationCache() { m_cacheDirty = true; }
    /// A set-up has placed it: it is no longer new, which is saved. Listeners hear of it while it still reads new.
    void OnAssigned();
    /// A set-up has taken it away: its effects end.
    void OnUnassigned();
    /// Each frame while it stands in a room of the set-up in force: its spells' clocks.
    void AssignedUpdate(double deltaTime);
    // Where older saves kept its place; the set-up manager moves it into the set-ups once.
    int LegacyEnvironmentIndex() const { return m_legacyEnvironmentIndex; }
    int LegacyRoomIndex() const { return m_legacyRoomIndex; }
    int LegacyPvPDefenseRoomIndex() const { return m_legacyPvpDefenseRoomIndex; }
    void ClearLegacyData() { m_legacyEnvironmentIndex = m_legacyRoomIndex = m_legacyPvpDefenseRoomIndex = -1; }
    /// Placed in a room of the defence against other players: no longer new, which is not saved here.
    void AssignToPvPDefense(int roomIndex);
    void UnassignFromPvPDefense() { m_legacyPvpDefenseRoomIndex = -1; }
    /// Placed when an attack on its dungeon begins: its active, passive and stolen spells start cooling down, so that
    /// none fires in the attack's first instant.
    void OnPvPSpawn();

    /// Whether the raiders of a raid in its location have reached its room, while the raid lasts. It may not be
    /// levelled then, and does not heal by itself.
    virtual bool IsBusy() const;
    /// Whole seconds until it revives by itself, 0 once the time has passed.
    virtual int DetermineTimeToRevive() const;
    /// Gems to revive it now, at the price that the game's timer values set.
    virtual int DetermineCostToReviveNow() const;
    /// The level that the tables can hold: 1 up to the row's maximum, and no higher than the table has rows for. For a
    /// level read from the store or from another player's dungeon.
    int ClampStoredLevel(int level) const;

protected:
    void QueueSave() override;
    void OnAdopted() override;
    void TakeNextLevel() override;
    void OnLeveledUp() override;
    /// Strikes the first raider in reach: a long-ranged defender fires a projectile, any other hits at once.
    void DealDamage() override;
    void OnKilled() override;

private:
    /// Reports each location whose count of owned monsters has grown past the count this device last saw there.
    void CheckMastersOfSameArea();
    /// Found on first use, and kept.
    const CharacterUnlockDefinition* UnlockRow() const;
    void RecalculateSpellLevels();
    /// After every revive of a unit that rises by itself: rage, and in an event run a higher level.
    void EnterRage();
    void UpdateDungeonSetupCache() const;

    DateTime m_reviveTime = DateTime::MinValue();
    std::string m_profileKey;
    std::string m_passiveSpellProfileKey;
    double m_elapsedTime = -1;
    bool m_doSpecial = false;
    bool m_stunned = false;
    float m_victorySecondsRemaining = 0;
    bool m_immortal = false;
    bool m_inOwnDungeon = true;
    Teams m_team = Teams::Player;
    int m_legacyEnvironmentIndex = -1;
    int m_legacyRoomIndex = -1;
    int m_legacyPvpDefenseRoomIndex = -1;

    /// The monster whose levels the stolen skill follows.
    std::weak_ptr<Character> m_stealVictim;

    mutable bool m_cacheDirty = true;
    mutable int m_cachedDungeonSetup = -1;

    mutable std::shared_ptr<const CharacterUnlockDefinition> m_unlockRow;
    mutable bool m_unlockRowLooked = false;
};

} // namespace vusk::game
