#pragma once

#include "base/Event.h"
#include "base/StringMap.h"
#include "base/WalkCopy.h"
#include "engine/scene/Component.h"
#include "game/app/data/IDataLoader.h"
#include "game/app/managers/IUpdatable.h"
#include "game/collectables/ICollectableManager.h"
#include "game/collectables/characters/CharacterTables.h"
#include "game/collectables/characters/CharacterVisualDefinition.h"
#include "game/collectables/characters/Defender.h"
#include "game/gameserver/AppServer.h"
#include "game/profile/IProfileDelegate.h"
#include "game/raids/DefendedRoom.h"

#include <memory>
#include <string>
#include <vector>

namespace vusk::game {

/// Owns the monsters that defend the dungeon, and the character and spell tables that every unit and spell is made
/// from. It holds one defender for each ownable row, in table order, for the whole run (`shared_ptr`); set-ups,
/// screens and raids keep weak links.
///
/// A table that is missing counts as empty; the content check refuses tables that would break the game quietly.
class CharacterManager final : public engine::Component,
                               public ICollectableManager,
                               public IDataLoadable,
                               public IProfileDelegate,
                               public IUpdatable {
public:
    /// Advances the owned defenders and revives those whose time has come, unless a raid asks to pause.
    void UpdateTime(double deltaTime) override;
    /// Time away: every defender's clocks move, and nobody revives here.
    void AddTime(double deltaTime) override;

    std::string Id() const override { return "CharacterManager"; }
    /// Saves every defender, each under its own key, and the debug switch; nothing while another player's dungeon is
    /// loaded.
    void SaveProfile() override;
    void LoadProfile() override;
    void PostLoadProfile() override;
    /// Debug switch: defenders take no blows.
    bool DefendersImmortal() const { return m_defendersImmortal; }
    void SetDefendersImmortal(bool immortal);

    void LoadData(IDataLoader& loader) override;
    /// Refuses tables that load but would break the game: see CheckTables.
    void CheckContent() const override;
    /// Throws ContentError, or runtime_error for a rule over several rows.
    static void CheckTables(const CharacterTables& tables);
    /// The fighters' tables and the spell tables that every caster's spells are made from.
    static std::shared_ptr<CharacterTables> ReadTables(IDataLoader& loader);

    /// How many monsters the character unlock table gives with the location of that identifier.
    int CountUnlockedAt(std::string_view locationId) const;

    /// Makes available every monster that comes with the location at `environmentIndex`.
    void UnlockStartingDefenders(int environmentIndex);

    /// The look and the voice of a character's kind. Null while there are no visual tables.
    const CharacterVisualDefinition* FindVisualsFromDefinition(const Character& character) const;
    /// The same by the id of a unit row.
    const CharacterVisualDefinition* FindVisualsFromID(std::string_view id) const;

    /// While the player edits the defence that other players will attack.
    bool InPvPDefenseSetup() const { return m_pvpDefenseSetup; }
    /// Only in the own dungeon. Defenders then show as alive and cast nothing, and none is immortal.
    void EnterPvPDefenseSetup();
    void ExitPvPDefenseSetup();
    /// False while another player's dungeon is shown: its units then fight for the enemy and store nothing.
    bool InOwnDungeon() const { return m_inOwnDungeon; }
    void SetInOwnDungeon(bool own) { m_inOwnDungeon = own; }
    /// Around an attack on another player's dungeon: the opponent's monsters come from the defence set-up's own
    /// collection; here only the own-dungeon mode is left, and, on return, taken up again with the stored debug switch.
    bool LoadRemoteDungeon(const AppServer::UserState& userState);
    void RestoreLocalDungeon();
    /// True when every monster of the record names one of our defenders.
    bool MonstersAreValid(const AppServer::UserState& userState) const;
    /// The monster that stands for the player at that location: the placed one nearest the entrance, else the last
    /// owned, else the last unlocked, else the first; empty without defenders.
    std::string GetAvatarMonsterID(int environmentIndex) const;
    /// The monsters placed in the player's own defence against other players.
    int AssignedPvPDefendersCount() const;
    /// Debug: every defender's invulnerability flips.
    void DebugToggleInvul();

    // Attack slots in front of the defenders, one record per room that a raid has reached.
    /// The defender placed in that room in the set-up in force, or none.
    std::shared_ptr<Defender> GetDefender(int environmentIndex, int roomIndex) const;
    /// None outside the dungeon's rooms.
    DefendedRoom* GetOrCreateDefendedRoom(int environmentIndex, int roomIndex);
    DefendedRoom* GetDefendedRoom(int environmentIndex, int roomIndex) const;
    /// False where the raider's room has no defender.
    bool ShouldRaiderMoveForward(const Raider& attacker);
    bool AssignAttackerToSlot(Raider& attacker);
    void VacateSlot(const Raider& attacker);
    /// 1, the far end of the room, where the raider's room has no record.
    float DetermineAttackSlotPosition(const Raider& attacker) const;
    Raider* FirstAttackerInRange(const Defender& defender) const;

    /// Revives the defender of that room at once for gems, or offers more gems when the wallet is short. Only a revive
    /// that was paid for sounds and counts for missions.
    void ReviveDefender(int environmentIndex, int roomIndex, std::string_view cause);
    /// The same for a given defender, quietly. A paid revive is saved at once, so that a restart cannot undo it.
    /// Whether it was paid for.
    bool ReviveDefender(Defender& defender, std::string_view cause);

    /// When which defenders are new or free to be placed changes.
    Event<> OnNewStatusChanged;
    /// A defender was won or levelled up, by that many.
    Event<Defender&, int> OnDefenderPurchased;
    /// Every defender's change of its new mark or lock state leads here.
    void OnDefenderNewStatus() { OnNewStatusChanged.Raise(); }
    void OnDefenderPurchasedEvent(Defender& defender, int upgradeAmount) {
        OnDefenderPurchased.Raise(defender, upgradeAmount);
    }

    /// Owned defenders that are new; with `ignoreSeenInCollection` only those not yet seen in the collection.
    int NewDefenderCount(bool ignoreSeenInCollection) const;
    /// Owned defenders that have what they need for their next level.
    int ReadyToLevelDefenderCount() const;
    /// The collection's monster tab has been looked at: its new monsters no longer count as unseen.
    void MarkAllSeenInCollection();

    /// Never null; empty tables until they have been loaded.
    const std::shared_ptr<const CharacterTables>& Tables() const { return m_tables; }
    const std::vector<std::shared_ptr<Defender>>& Defenders() const { return m_defenders; }
    /// The number of rows of the level table.
    int MaxLevel() const;

    /// Null, with an error, for an identifier that names no defender.
    std::shared_ptr<Defender> GetDefenderByStringId(std::string_view id) const;
    std::vector<std::shared_ptr<Defender>> GetOwnedDefenders() const;
    int OwnedDefendersCount() const;
    /// The summed power of every defender the player owns, on the given side.
    float CalculateMonsterPowerLevelForPlayer(Character::Side side) const;
    int UnlockedDefendersCount() const;
    /// The rows of the unlocked or owned defenders, in defender order.
    std::vector<std::shared_ptr<const CharacterDefinition>> GetUnlockedMonsters() const;
    int GetUnmaxedCollectablesCount() const;
    /// The ownable rows of that rarity, in table order.
    std::vector<std::shared_ptr<const CharacterDefinition>> GetCharactersOfRarity(game::Rarity rarity) const;

    std::vector<std::shared_ptr<ICollectable>> Collectables() const override;
    std::shared_ptr<ICollectable> GetCollectableById(std::string_view id) const override;

    /// For tests and tools: replaces the tables and makes the defenders anew.
    void UseTables(std::shared_ptr<const CharacterTables> tables);

private:
    void CreateDefenders();
    /// -1 outside the dungeon's rooms.
    static int DefendedRoomIndex(int environmentIndex, int roomIndex);

    std::shared_ptr<const CharacterTables> m_tables = std::make_shared<CharacterTables>();
    std::vector<std::shared_ptr<Defender>> m_defenders;
    WalkCopy<std::shared_ptr<Defender>> m_walk;
    StringMap<std::shared_ptr<Defender>> m_defenderLookup;
    bool m_defendersImmortal = false;
    bool m_inOwnDungeon = true;
    bool m_pvpDefenseSetup = false;
    std::vector<std::unique_ptr<DefendedRoom>> m_defendedRooms;
};

} // namespace vusk::game
