#pragma once

#include "base/Enum.h"
#include "base/Event.h"
#include "game/app/managers/IInitialised.h"
#include "game/app/managers/SingletonInstance.h"
#include "game/profile/IProfileDelegate.h"
#include "game/pvp/factions/Faction.h"
#include "game/pvp/factions/FactionRules.h"

#include <string>
#include <utility>
#include <vector>

namespace vusk::game {

/// The faction that the player has joined and the one being attacked, and the bonus that the most numerous faction
/// of each side on the field gives: attack to the raiders, health to the defenders. Only the player's faction is
/// stored.
class FactionsManager final : public SingletonInstance<FactionsManager>, public IInitialised, public IProfileDelegate {
public:
    static void Describe(engine::Type<FactionsManager>& type);

    VUSK_NESTED_ENUM(UpdateType, decrement = -1, increment = 1);

    /// One row of a bonus table: from `range` units of one faction on, it grants `modifier`.
    struct ModifierRange {
        static void Describe(engine::Type<ModifierRange>& type);

        int range = 0;
        float modifier = 1;
    };

    struct DominantFaction {
        Faction dominantFaction = Faction::Null;
        int factionCount = 0;
        float modifier = 1;
    };

    /// Units counted by faction, in the order in which each faction was first counted.
    using Counts = std::vector<std::pair<Faction, int>>;

    Faction GetFaction() const { return m_faction; }
    /// Stored at once, sent with the dungeon, and shown by the rooms.
    void SetFaction(Faction faction);
    Faction GetRaidFaction() const { return m_raidFaction; }
    void SetRaidFaction(Faction faction);
    /// Sends the dungeon with the player's faction; nothing before one is chosen.
    void SubmitDungeonState() const;
    /// Asks the rooms to show that faction.
    void UpdateFactionRooms(Faction faction);

    void UpdateRaiderFactions(Faction faction, UpdateType change) { Count(m_raiderCount, faction, change); }
    void UpdateDefenderFactions(Faction faction, UpdateType change) { Count(m_defenderCount, faction, change); }
    void ResetFactionEntries();
    const Counts& RaiderCount() const { return m_raiderCount; }
    const Counts& DefenderCount() const { return m_defenderCount; }

    int ComputeRpsDamage(Faction attacker, Faction defender, int damageReceived) const {
        return FactionRules::ComputeRpsDamage(attacker, defender, damageReceived, m_rpsAttackModifier);
    }
    /// The last faction, in first-counted order, whose count reaches a row, with the last row it reaches; counts are
    /// not weighed against each other. (Null, 0, 1) when none reaches a row.
    static DominantFaction IdentifyDominantFaction(const Counts& counts,
                                                   const std::vector<ModifierRange>& modifierList);
    DominantFaction IdentifyRaiderFaction(const Counts& counts) const {
        return IdentifyDominantFaction(counts, m_dmgModifierList);
    }
    /// The defenders' dominant faction now, also told to whatever shows the bonus.
    DominantFaction IdentifyDefenderFaction();
    /// Takes the previous bonus back from the faction that had it and gives the new one.
    void DistributeDmgBuff();
    void DistributeHpBuff();
    /// The faction of the defender that now stands in a room, Null when it leaves.
    void AssignMasterDefender(Faction faction, int roomIndex) { UpdateRoomFaction.Raise(faction, roomIndex); }

    void SetModifierLists(std::vector<ModifierRange> dmgModifierList, std::vector<ModifierRange> hpModifierList);

    void Initialise() override;
    void Shutdown() override;
    std::string Id() const override { return "FactionsManager"; }
    void SaveProfile() override;
    void LoadProfile() override;
    void PostLoadProfile() override;

    /// The faction that the rooms of the dungeon on screen show.
    Event<Faction> OnFactionUpdate;
    /// An attack multiplier for every raider of the faction.
    Event<Faction, float> RaiderBuffs;
    /// A health multiplier for every defender of the faction.
    Event<Faction, float> DefenderBuffs;
    Event<DominantFaction> ShowDefenderBonus;
    Event<Faction, int> UpdateRoomFaction;

private:
    static void Count(Counts& counts, Faction faction, UpdateType change);
    void Store() const;

    Faction m_faction = Faction::Null;
    Faction m_raidFaction = Faction::Null;
    Faction m_storedDefFaction = Faction::Null;
    Faction m_storedAtkFaction = Faction::Null;
    Counts m_raiderCount;
    Counts m_defenderCount;
    float m_rpsAttackModifier = FactionRules::DEFAULT_ATTACK_MODIFIER;
    float m_defaultHealthModifier = 1;
    float m_defaultAttackModifier = 1;
    std::vector<ModifierRange> m_dmgModifierList;
    std::vector<ModifierRange> m_hpModifierList;
};

} // namespace vusk::game
