#pragma once

#include "base/Event.h"
#include "game/collectables/characters/Character.h"
#include "game/gameserver/AppServer.h"

#include <memory>
#include <string>
#include <vector>

namespace vusk::Vorlan {
class ListValue;
}

namespace vusk::game {

class CharacterCollection;
class Defender;
class ISpellTarget;
class Trap;
class TrapCollection;

/// Which defender and which trap stand in each room of each location of one dungeon. It holds placements only, by
/// the identifier of each unit's row; the units live in the character and trap collections it is given, which it
/// shares (the player's two own set-ups draw on the same ones) and never owns alone.
///
/// A placement or removal tells its listeners at once: OnDefenderAssigned or OnTrapAssigned with the cell the unit
/// entered or left, then AssignmentChanged. Listeners ask the unit itself where it stands now. Placing a unit takes it
/// out of any other room first and puts the room's previous occupant nowhere: there is no swap.
///
/// Failure: changing a cell outside the grid throws std::out_of_range before anything changes, while reading one
/// (GetAssignedID and what is built on it) answers empty. An identifier that the collection does not hold stays in
/// its cell and is skipped by everything that needs the unit. A stored cell that does not parse throws.
///
/// The PvP set-ups derive from it and map location indices in the virtual operations; everything said to use one of
/// them goes through the object's own version.
class DefenseSetup {
public:
    /// One cell: who stands there (empty for nobody), and the cell's own place, written when the cell is made.
    struct Assignment {
        std::string ID;
        int LocationIndex = -1;
        int RoomIndex = -1;

        /// The compact JSON form in which a cell is stored: ID, LocationIndex, RoomIndex.
        std::string ToJson() const;
        /// Throws std::runtime_error for text that is not such an object. A missing ID reads as empty.
        static Assignment FromJson(std::string_view text);
    };
    /// Indexed by location, then by room.
    using Grid = std::vector<std::vector<Assignment>>;

    DefenseSetup(std::shared_ptr<CharacterCollection> characterCollection,
                 std::shared_ptr<TrapCollection> trapCollection, int locationCount, int roomCount);
    virtual ~DefenseSetup() = default;
    DefenseSetup(const DefenseSetup&) = delete;
    DefenseSetup& operator=(const DefenseSetup&) = delete;

    // The grids and what they draw on.
    Grid& CharacterAssignmentsByLocation() { return m_characterAssignmentsByLocation; }
    Grid& TrapAssignmentsByLocation() { return m_trapAssignmentsByLocation; }
    const std::vector<std::shared_ptr<Defender>>& Defenders() const;
    const std::vector<std::shared_ptr<Trap>>& Traps() const;
    CharacterCollection& Characters() const { return *m_characterCollection; }
    TrapCollection& TrapsCollection() const { return *m_trapCollection; }
    int LocationCount() const { return m_locationCount; }
    int RoomCount() const { return m_roomCount; }
    bool Active() const { return m_active; }
    void SetActive(bool active) { m_active = active; }

    // The operations that a PvP set-up maps.
    virtual void AssignCharacter(Defender* defender, int locationIndex, int roomIndex);
    virtual void AssignTrap(Trap* trap, int locationIndex, int roomIndex);
    /// Where `id` stands first (locations, then rooms, from 0), or false with -1 and -1.
    virtual bool FindAssignment(std::string_view id, const Grid& assignments, int& location, int& room) const;
    /// Empty outside the grid.
    virtual std::string GetAssignedID(const Grid& assignments, int location, int room) const;
    /// Writes the cell with no events; throws outside the grid.
    virtual void SetAssignedID(Grid& assignments, int location, int room, std::string_view id);
    virtual float CalculatePowerLevelForLocation(int location, Character::Side side) const;
    /// Fills the set-up from another player's dungeon; answers true.
    virtual bool LoadRemoteDungeon(const AppServer::UserState& userState);

    // Where things stand.
    bool FindActualAssignment(std::string_view id, const Grid& assignments, int& location, int& room) const;
    bool FindCharacterAssignment(std::string_view id, int& location, int& room) const;
    bool FindTrapAssignment(std::string_view id, int& location, int& room) const;
    bool FindActualCharacterAssignment(std::string_view id, int& location, int& room) const;
    bool FindActualTrapAssignment(std::string_view id, int& location, int& room) const;
    bool IsCharacterAssigned(const Character* character) const;
    bool IsCharacterAssigned(std::string_view id) const;
    bool IsTrapAssigned(const Trap* trap) const;
    bool IsTrapAssigned(std::string_view id) const;
    std::string GetAssignedCharacterID(int location, int room) const;
    std::string GetAssignedTrapID(int location, int room) const;
    std::shared_ptr<Defender> GetAssignedCharacter(int location, int room) const;
    std::shared_ptr<Trap> GetAssignedTrap(int location, int room) const;
    int CharactersCount() const { return AssignmentsCount(m_characterAssignmentsByLocation); }
    int TrapsCount() const { return AssignmentsCount(m_trapAssignmentsByLocation); }
    /// The placed units, in location-major order. The list is refilled by the next call: do not keep it.
    const std::vector<ISpellTarget*>& GetCharacterSpellTargets();
    const std::vector<ISpellTarget*>& GetTrapSpellTargets();
    float CalculatePowerLevel(Character::Side side) const;

    // Changes.
    void AssignCharacter(std::string_view id, int locationIndex, int roomIndex);
    void UnassignCharacter(Defender* character);
    void UnassignCharacter(std::string_view id);
    void UnassignCharacter(int locationIndex, int roomIndex);
    void AssignTrap(std::string_view id, int locationIndex, int roomIndex);
    void UnassignTrap(std::string_view id);
    void UnassignAll();
    void ClearAssignments(Grid& assignments);
    void ClearAllAssignments();
    /// Tells this set-up's listeners about every unit of `previous`, once this one is in force.
    void ChangeFrom(const DefenseSetup& previous);

    // Store, server and time.
    void SaveIntoProfile(Vorlan::ListValue* profileData) const;
    void LoadFromProfile(const Vorlan::ListValue* profileData);
    void PostLoadProfile() {}
    void UnloadRemoteDungeon() { UnassignAll(); }
    /// The records of the placed monsters and traps, all in the PvP defence location. Refilled by the next call.
    const std::vector<AppServer::Monster>& SaveCharactersForUserState();
    const std::vector<AppServer::Trap>& SaveTrapsForUserState();
    void UpdateTime(double deltaTime);
    void AddTime(double /*deltaTime*/) {}
    void ClearOngoingEffect(std::uint64_t effectId);

    Event<Defender*, int, int> OnDefenderAssigned;
    Event<Trap*, int, int> OnTrapAssigned;
    Event<> AssignmentChanged;

protected:
    /// The cell itself; throws std::out_of_range outside the grid.
    static Assignment& CellAt(Grid& assignments, int location, int room);

private:
    static int AssignmentsCount(const Grid& assignments);
    void CreateAssignmentsCollections(Grid& assignments) const;
    void LoadAssignments(const Vorlan::ListValue& profileData, int itemOffset, Grid& assignments);
    void ReleaseDefender(Defender& defender);
    void ReleaseTrap(Trap& trap);
    /// The unit of that identifier in this set-up's collection; null for an empty identifier or one it lacks.
    std::shared_ptr<Defender> DefenderNamed(std::string_view id) const;
    std::shared_ptr<Trap> TrapNamed(std::string_view id) const;
    /// Empties a cell and lets its unit go, with its listeners told; false when the cell held no unit known here.
    bool ClearDefenderCell(int location, int room);
    bool ClearTrapCell(int location, int room);
    /// The power of the units placed in one location; nothing outside the grid. A missing unit is logged.
    float DefenderPowerIn(int location, Character::Side side) const;
    float TrapPowerIn(int location) const;

    int m_locationCount;
    int m_roomCount;
    bool m_active = true;
    Grid m_characterAssignmentsByLocation;
    Grid m_trapAssignmentsByLocation;
    std::shared_ptr<CharacterCollection> m_characterCollection;
    std::shared_ptr<TrapCollection> m_trapCollection;
    std::vector<ISpellTarget*> m_assignedCharactersCache;
    std::vector<ISpellTarget*> m_assignedTrapsCache;
    std::vector<AppServer::Monster> m_userStateCharacters;
    std::vector<AppServer::Trap> m_userStateTraps;
};

} // namespace vusk::game
