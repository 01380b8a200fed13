/*
 * Holds the defence as two grids of cells, by location and room, one for monsters and one for
 * traps. A cell names its unit by identifier only, and the unit itself is looked up in its
 * collection when needed. Placing a unit first empties its former cell and the target cell, then
 * writes the identifier, tells the unit and raises the events. Loading from the profile or from a
 * remote dungeon writes identifiers straight into the cells without those steps. Both grids are
 * stored as one flat list, monsters before traps, where a cell's position in the list gives its
 * place.
 */
#include "game/collectables/setups/DefenseSetup.h"

#include "base/Format.h"
#include "base/Json.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/collectables/characters/CharacterCollection.h"
#include "game/collectables/traps/TrapCollection.h"
#include "game/dungeon/EnvironmentManager.h"
#include "game/raids/RaidManager.h"
#include "vorlan/core/ZVKLog.h"
#include "vorlan/storage/ListValue.h"

#include <stdexcept>

namespace vusk::game {

// Cells.

std::string DefenseSetup::Assignment::ToJson() const {
    JsonObject members;
    members["ID"] = JsonValue(ID);
    members["LocationIndex"] = JsonValue(LocationIndex);
    members["RoomIndex"] = JsonValue(RoomIndex);
    return JSON::Serialise(JsonValue(std::move(members)));
}

// The indices read here are kept in the cell but do not decide where it goes: LoadAssignments
// places it by its position in the list, and the searches report grid positions, not these
// members.
DefenseSetup::Assignment DefenseSetup::Assignment::FromJson(std::string_view text) {
    const JsonValue parsed = JSON::Deserialise(text);
    if (!parsed.AsObject()) {
        throw std::runtime_error(Format("A stored defence cell is not a record: {0}", text));
    }
    Assignment cell;
    cell.ID = parsed["ID"].AsString().value_or("");
    cell.LocationIndex = parsed["LocationIndex"].AsInt().value_or(-1);
    cell.RoomIndex = parsed["RoomIndex"].AsInt().value_or(-1);
    return cell;
}

DefenseSetup::DefenseSetup(std::shared_ptr<CharacterCollection> characterCollection,
                           std::shared_ptr<TrapCollection> trapCollection, int locationCount, int roomCount)
    : m_locationCount(std::max(locationCount, 0)),
      m_roomCount(std::max(roomCount, 0)),
      m_characterCollection(std::move(characterCollection)),
      m_trapCollection(std::move(trapCollection)) {
    // The parameters have been moved from by now, so the members are tested. Later methods use
    // both collections without a null check, which is why neither may be missing. Negative counts
    // have become zero and give grids without cells.
    if (!m_characterCollection || !m_trapCollection) {
        throw std::invalid_argument("A defence set-up needs its character and trap collections");
    }
    CreateAssignmentsCollections(m_characterAssignmentsByLocation);
    CreateAssignmentsCollections(m_trapAssignmentsByLocation);
}

// Two locations of three rooms give six empty cells, each knowing its own place. Nothing later in
// this code resizes a grid, which is what lets AssignCharacter and AssignTrap hold a reference to
// a cell while events are raised.
void DefenseSetup::CreateAssignmentsCollections(Grid& assignments) const {
    assignments.assign(m_locationCount, {});
    for (int location = 0; location < m_locationCount; ++location) {
        assignments[location].reserve(m_roomCount);
        for (int room = 0; room < m_roomCount; ++room) {
            assignments[location].push_back({"", location, room});
        }
    }
}

// The strict way to a cell, used for writing: a place outside the grid throws. GetAssignedID is
// the lenient way for reading and answers with an empty identifier.
DefenseSetup::Assignment& DefenseSetup::CellAt(Grid& assignments, int location, int room) {
    // The location is tested before its row is indexed for the room test, so a bad location never
    // reaches the row.
    if (location < 0 || room < 0 || location >= static_cast<int>(assignments.size()) ||
        room >= static_cast<int>(assignments[location].size())) {
        throw std::out_of_range(Format("No room {1} in location {0} of the defence", location, room));
    }
    return assignments[location][room];
}

const std::vector<std::shared_ptr<Defender>>& DefenseSetup::Defenders() const {
    return m_characterCollection->Defenders();
}

const std::vector<std::shared_ptr<Trap>>& DefenseSetup::Traps() const {
    return m_trapCollection->Traps();
}

// Queries.

bool DefenseSetup::FindAssignment(std::string_view id, const Grid& assignments, int& location, int& room) const {
    return FindActualAssignment(id, assignments, location, room);
}

// Searches location by location and room by room and stops at the first match; without one both
// results are -1. An empty identifier matches the first empty cell, so code that looks for a unit
// has to rule it out beforehand.
bool DefenseSetup::FindActualAssignment(std::string_view id, const Grid& assignments, int& location, int& room) const {
    for (std::size_t l = 0; l < assignments.size(); ++l) {
        for (std::size_t r = 0; r < assignments[l].size(); ++r) {
            if (assignments[l][r].ID == id) {
                location = static_cast<int>(l);
                room = static_cast<int>(r);
                return true;
            }
        }
    }
    location = -1;
    room = -1;
    return false;
}

bool DefenseSetup::FindCharacterAssignment(std::string_view id, int& location, int& room) const {
    return FindAssignment(id, m_characterAssignmentsByLocation, location, room);
}

bool DefenseSetup::FindTrapAssignment(std::string_view id, int& location, int& room) const {
    return FindAssignment(id, m_trapAssignmentsByLocation, location, room);
}

bool DefenseSetup::FindActualCharacterAssignment(std::string_view id, int& location, int& room) const {
    return FindActualAssignment(id, m_characterAssignmentsByLocation, location, room);
}

bool DefenseSetup::FindActualTrapAssignment(std::string_view id, int& location, int& room) const {
    return FindActualAssignment(id, m_trapAssignmentsByLocation, location, room);
}

bool DefenseSetup::IsCharacterAssigned(const Character* character) const {
    return character && IsCharacterAssigned(character->Id());
}

// Asks the grid alone: an identifier in a cell counts as assigned even if the collection has no
// such monster.
bool DefenseSetup::IsCharacterAssigned(std::string_view id) const {
    int location = -1;
    int room = -1;
    return FindCharacterAssignment(id, location, room);
}

bool DefenseSetup::IsTrapAssigned(const Trap* trap) const {
    return trap && IsTrapAssigned(trap->Id());
}

bool DefenseSetup::IsTrapAssigned(std::string_view id) const {
    int location = -1;
    int room = -1;
    return FindTrapAssignment(id, location, room);
}

std::string DefenseSetup::GetAssignedID(const Grid& assignments, int location, int room) const {
    // A place outside the grid reads like an empty room. ChangeFrom relies on this when the
    // previous set-up has fewer locations or rooms than this one.
    if (location < 0 || room < 0 || location >= static_cast<int>(assignments.size()) ||
        room >= static_cast<int>(assignments[location].size())) {
        return "";
    }
    return assignments[location][room].ID;
}

std::string DefenseSetup::GetAssignedCharacterID(int location, int room) const {
    return GetAssignedID(m_characterAssignmentsByLocation, location, room);
}

std::string DefenseSetup::GetAssignedTrapID(int location, int room) const {
    return GetAssignedID(m_trapAssignmentsByLocation, location, room);
}

// Null for an empty identifier and for one that the collection does not contain; the callers treat
// that as a room without a monster.
std::shared_ptr<Defender> DefenseSetup::DefenderNamed(std::string_view id) const {
    return id.empty() || !m_characterCollection->Contains(id) ? nullptr
                                                              : m_characterCollection->GetDefenderByStringId(id);
}

std::shared_ptr<Trap> DefenseSetup::TrapNamed(std::string_view id) const {
    return id.empty() ? nullptr : m_trapCollection->GetTrapByStringId(id);
}

std::shared_ptr<Defender> DefenseSetup::GetAssignedCharacter(int location, int room) const {
    return DefenderNamed(GetAssignedCharacterID(location, room));
}

std::shared_ptr<Trap> DefenseSetup::GetAssignedTrap(int location, int room) const {
    return TrapNamed(GetAssignedTrapID(location, room));
}

// Counts filled cells, not units found: an identifier that its collection no longer knows still
// adds one.
int DefenseSetup::AssignmentsCount(const Grid& assignments) {
    int count = 0;
    for (const auto& rooms : assignments) {
        count +=
            static_cast<int>(std::ranges::count_if(rooms, [](const Assignment& cell) { return !cell.ID.empty(); }));
    }
    return count;
}

// The result refers to a member that the next call rebuilds, and that UnassignAll and
// ClearAssignments empty, so a caller that changes the set-up while going through it needs its own
// copy. The pointers own nothing. Their order is by location, then by room.
const std::vector<ISpellTarget*>& DefenseSetup::GetCharacterSpellTargets() {
    m_assignedCharactersCache.clear();
    for (const auto& rooms : m_characterAssignmentsByLocation) {
        for (const Assignment& cell : rooms) {
            if (auto* defender = cell.ID.empty() ? nullptr : m_characterCollection->FindDefender(cell.ID)) {
                m_assignedCharactersCache.push_back(defender);
            }
        }
    }
    return m_assignedCharactersCache;
}

const std::vector<ISpellTarget*>& DefenseSetup::GetTrapSpellTargets() {
    m_assignedTrapsCache.clear();
    for (const auto& rooms : m_trapAssignmentsByLocation) {
        for (const Assignment& cell : rooms) {
            // One test covers three cases. An empty cell or an unknown trap gives null, and
            // dynamic_cast turns null into null again; a trap that is not a spell target gives
            // null as well. The temporary shared pointer ends with the statement, so the cached
            // pointer keeps no trap alive.
            if (auto* target = dynamic_cast<ISpellTarget*>(TrapNamed(cell.ID).get())) {
                m_assignedTrapsCache.push_back(target);
            }
        }
    }
    return m_assignedTrapsCache;
}

// A location outside the grid counts as 0 here; CalculatePowerLevelForLocation is the one that
// refuses it.
float DefenseSetup::DefenderPowerIn(int location, Character::Side side) const {
    float power = 0;
    if (location < 0 || location >= static_cast<int>(m_characterAssignmentsByLocation.size())) {
        return power;
    }
    const auto& rooms = m_characterAssignmentsByLocation[location];
    for (std::size_t room = 0; room < rooms.size(); ++room) {
        const std::string& id = rooms[room].ID;
        if (id.empty()) {
            continue;
        }
        // A monster that cannot be found is logged and adds nothing, so the sum goes on: rooms
        // worth 30, missing and 20 give 50.
        if (const auto defender = DefenderNamed(id)) {
            power += defender->DeterminePowerLevel(side);
        } else {
            Vorlan::ZVKLog::Error(Format("Missing defender {0}, in loc: {1} rm: {2}", id, location, room));
        }
    }
    return power;
}

// Works as DefenderPowerIn does, but a trap's power does not depend on a side.
float DefenseSetup::TrapPowerIn(int location) const {
    float power = 0;
    if (location < 0 || location >= static_cast<int>(m_trapAssignmentsByLocation.size())) {
        return power;
    }
    const auto& rooms = m_trapAssignmentsByLocation[location];
    for (std::size_t room = 0; room < rooms.size(); ++room) {
        const std::string& id = rooms[room].ID;
        if (id.empty()) {
            continue;
        }
        if (const auto trap = TrapNamed(id)) {
            power += trap->DeterminePowerLevel();
        } else {
            Vorlan::ZVKLog::Error(Format("Missing trap {0}, in loc: {1} rm: {2}", id, location, room));
        }
    }
    return power;
}

float DefenseSetup::CalculatePowerLevelForLocation(int location, Character::Side side) const {
    // Testing the monsters' grid is enough, since the constructor gives both grids the same number
    // of locations. Without the test a wrong index would pass as a location of power 0.
    if (location < 0 || location >= static_cast<int>(m_characterAssignmentsByLocation.size())) {
        throw std::out_of_range(Format("No location {0} in the defence", location));
    }
    return DefenderPowerIn(location, side) + TrapPowerIn(location);
}

float DefenseSetup::CalculatePowerLevel(Character::Side side) const {
    float power = 0;
    for (int location = 0; location < static_cast<int>(m_characterAssignmentsByLocation.size()); ++location) {
        power += DefenderPowerIn(location, side);
    }
    for (int location = 0; location < static_cast<int>(m_trapAssignmentsByLocation.size()); ++location) {
        power += TrapPowerIn(location);
    }
    return power;
}

// Placing and removing.

void DefenseSetup::ReleaseDefender(Defender& defender) {
    defender.DirtyLocationCache();
    defender.OnUnassigned();
}

void DefenseSetup::ReleaseTrap(Trap& trap) {
    trap.DirtyLocationCache();
    // A trap's effects end with its stay in the room; AssignTrap recasts the passive when it is
    // placed again.
    trap.StopAllEffects();
    trap.OnUnassigned();
}

void DefenseSetup::AssignCharacter(Defender* defender, int locationIndex, int roomIndex) {
    if (!defender) {
        return;
    }
    // Comes before anything is changed, so a place outside the grid throws with the monster still
    // in its old room.
    Assignment& cell = CellAt(m_characterAssignmentsByLocation, locationIndex, roomIndex);
    const std::string id = defender->Id();
    // A monster that already stands there causes no events and is not released and placed again.
    if (cell.ID == id) {
        return;
    }
    // Hold the unit: a listener may drop the last other link to it.
    const auto keep = defender->weak_from_this().lock();
    // The monster leaves its old room first, then the occupant leaves the target. Moving a from
    // (0, 1) to (0, 2), where b stands, raises OnDefenderAssigned for a at (0, 1), for b at (0, 2)
    // and for a at (0, 2), with AssignmentChanged after each. The two do not swap: b ends up
    // without a room.
    UnassignCharacter(std::string_view(id));
    UnassignCharacter(std::string_view(std::string(cell.ID)));
    // Written before the monster and the listeners are told, so a listener that asks the set-up
    // already finds the new place.
    cell.ID = id;
    defender->DirtyLocationCache();
    defender->OnAssigned();
    OnDefenderAssigned.Raise(defender, locationIndex, roomIndex);
    AssignmentChanged.Raise();
}

void DefenseSetup::AssignCharacter(std::string_view id, int locationIndex, int roomIndex) {
    // An identifier the collection does not contain is passed over quietly, so a remembered
    // placement of a monster that is gone does no harm when it is replayed.
    if (id.empty() || !m_characterCollection->Contains(id)) {
        return;
    }
    const auto defender = m_characterCollection->GetDefenderByStringId(id);
    AssignCharacter(defender.get(), locationIndex, roomIndex);
}

// Leaves AssignmentChanged to the caller, so that UnassignAll can raise it once for the whole
// defence. The result tells whether a real monster was removed.
bool DefenseSetup::ClearDefenderCell(int location, int room) {
    // The cell is emptied before the monster is looked up or told. An identifier without a monster
    // is thus cleared as well, though with no event, and the loop in UnassignCharacter moves on
    // instead of finding the same cell again.
    const std::string id = std::exchange(CellAt(m_characterAssignmentsByLocation, location, room).ID, "");
    const auto defender = DefenderNamed(id);
    if (!defender) {
        return false;
    }
    ReleaseDefender(*defender);
    OnDefenderAssigned.Raise(defender.get(), location, room);
    return true;
}

// Follows the order of ClearDefenderCell: empty the cell, release the unit, raise the event. The
// local shared pointer keeps the trap alive until the listeners are done.
bool DefenseSetup::ClearTrapCell(int location, int room) {
    const std::string id = std::exchange(CellAt(m_trapAssignmentsByLocation, location, room).ID, "");
    const auto trap = TrapNamed(id);
    if (!trap) {
        return false;
    }
    ReleaseTrap(*trap);
    OnTrapAssigned.Raise(trap.get(), location, room);
    return true;
}

void DefenseSetup::UnassignCharacter(std::string_view idView) {
    // Without this return the loop below would not end: an empty identifier matches an empty cell,
    // and clearing that cell leaves it matching.
    if (idView.empty()) {
        return;
    }
    const std::string id(idView); // the cell that holds it is emptied below
    int location = -1;
    int room = -1;
    // Searches again after each removal, so that an identifier that sits in several cells leaves
    // all of them.
    while (FindActualAssignment(id, m_characterAssignmentsByLocation, location, room)) {
        if (ClearDefenderCell(location, room)) {
            AssignmentChanged.Raise();
        }
    }
}

void DefenseSetup::UnassignCharacter(Defender* character) {
    if (character) {
        UnassignCharacter(std::string_view(character->Id()));
    }
}

// Empties one cell, whoever stands there. An already empty room raises nothing, while a place
// outside the grid throws.
void DefenseSetup::UnassignCharacter(int locationIndex, int roomIndex) {
    if (ClearDefenderCell(locationIndex, roomIndex)) {
        AssignmentChanged.Raise();
    }
}

// Has no early return for a trap that already stands in the room: it is taken out and placed
// again, which raises OnTrapAssigned twice and recasts its passive.
void DefenseSetup::AssignTrap(Trap* trap, int locationIndex, int roomIndex) {
    if (!trap) {
        return;
    }
    Assignment& cell = CellAt(m_trapAssignmentsByLocation, locationIndex, roomIndex);
    const std::string id = trap->Id();
    // Keeps a link to the trap while the removals below raise events, in case a listener drops
    // another one.
    const auto keep = m_trapCollection->GetTrapByStringId(id);
    UnassignTrap(std::string_view(id));
    // If the trap stood in this very cell, the line above has emptied it and this call returns at
    // once. The copy is needed because the cell is cleared during the call.
    UnassignTrap(std::string_view(std::string(cell.ID)));
    cell.ID = id;
    trap->OnAssigned();
    trap->DirtyLocationCache();
    // Comes after the cell is written and the old place is forgotten, so the passive is cast from
    // the new room. It is needed because leaving a room stops the trap's effects.
    trap->RecastPassive();
    OnTrapAssigned.Raise(trap, locationIndex, roomIndex);
    AssignmentChanged.Raise();
}

void DefenseSetup::AssignTrap(std::string_view id, int locationIndex, int roomIndex) {
    if (id.empty()) {
        return;
    }
    if (const auto trap = m_trapCollection->GetTrapByStringId(id)) {
        AssignTrap(trap.get(), locationIndex, roomIndex);
    }
}

void DefenseSetup::UnassignTrap(std::string_view idView) {
    if (idView.empty()) {
        return;
    }
    const std::string id(idView);
    int location = -1;
    int room = -1;
    // The same search as for monsters, with the same need to turn away an empty identifier first.
    while (FindActualAssignment(id, m_trapAssignmentsByLocation, location, room)) {
        if (ClearTrapCell(location, room)) {
            AssignmentChanged.Raise();
        }
    }
}

void DefenseSetup::UnassignAll() {
    // The caches hold bare pointers, so they are emptied before the units are released.
    m_assignedCharactersCache.clear();
    m_assignedTrapsCache.clear();
    for (int location = 0; location < static_cast<int>(m_characterAssignmentsByLocation.size()); ++location) {
        for (int room = 0; room < static_cast<int>(m_characterAssignmentsByLocation[location].size()); ++room) {
            // Each unit gets its own event, but the whole defence one AssignmentChanged: three
            // monsters and two traps raise five placement events and a single change. That last
            // event comes even if nothing was placed.
            ClearDefenderCell(location, room);
        }
    }
    for (int location = 0; location < static_cast<int>(m_trapAssignmentsByLocation.size()); ++location) {
        for (int room = 0; room < static_cast<int>(m_trapAssignmentsByLocation[location].size()); ++room) {
            ClearTrapCell(location, room);
        }
    }
    AssignmentChanged.Raise();
}

// The silent way to empty a grid: no unit is released and no event is raised. The cells keep their
// places, and both target caches are dropped whichever grid is passed.
void DefenseSetup::ClearAssignments(Grid& assignments) {
    for (auto& rooms : assignments) {
        for (Assignment& cell : rooms) {
            cell.ID.clear();
        }
    }
    m_assignedCharactersCache.clear();
    m_assignedTrapsCache.clear();
}

void DefenseSetup::ClearAllAssignments() {
    ClearAssignments(m_characterAssignmentsByLocation);
    ClearAssignments(m_trapAssignmentsByLocation);
}

// Writes the identifier alone. It neither removes the unit from another cell nor tells anyone, and
// it throws for a place outside the grid.
void DefenseSetup::SetAssignedID(Grid& assignments, int location, int room, std::string_view id) {
    CellAt(assignments, location, room).ID = std::string(id);
}

// Tells this set-up's listeners about the units that stood in the previous one, without changing a
// cell in either. The grid size is this set-up's own, and rooms that the previous one lacks read
// as empty.
void DefenseSetup::ChangeFrom(const DefenseSetup& previous) {
    for (int location = 0; location < m_locationCount; ++location) {
        for (int room = 0; room < m_roomCount; ++room) {
            const auto defender = previous.GetAssignedCharacter(location, room);
            if (!defender) {
                continue;
            }
            defender->DirtyLocationCache();
            defender->StopAllEffects();
            // The first event names the room the monster held in the previous set-up, the second
            // the place it reports itself once its cached place is dropped, so listeners can
            // refresh both rooms.
            OnDefenderAssigned.Raise(defender.get(), location, room);
            OnDefenderAssigned.Raise(defender.get(), defender->EnvironmentIndex(), defender->RoomIndex());
        }
    }
    for (int location = 0; location < m_locationCount; ++location) {
        for (int room = 0; room < m_roomCount; ++room) {
            const auto trap = previous.GetAssignedTrap(location, room);
            if (!trap) {
                continue;
            }
            trap->DirtyLocationCache();
            trap->StopAllEffects();
            OnTrapAssigned.Raise(trap.get(), location, room);
            OnTrapAssigned.Raise(trap.get(), trap->EnvironmentIndex(), trap->RoomIndex());
        }
    }
}

// Store.

void DefenseSetup::SaveIntoProfile(Vorlan::ListValue* profileData) const {
    if (!profileData) {
        return;
    }
    profileData->BulkClear();
    for (const Grid* grid : {&m_characterAssignmentsByLocation, &m_trapAssignmentsByLocation}) {
        for (const auto& rooms : *grid) {
            for (const Assignment& cell : rooms) {
                // Empty cells are written too, because loading goes by position: leaving one out
                // would shift the cells after it.
                profileData->BulkAdd(cell.ToJson());
            }
        }
    }
    profileData->FinishBulk();
}

void DefenseSetup::LoadFromProfile(const Vorlan::ListValue* profileData) {
    if (!profileData) {
        return;
    }
    // Both grids are emptied first, without events, so that rooms a short list does not reach end
    // up empty instead of keeping their old unit. A null list returns above and changes nothing.
    ClearAssignments(m_characterAssignmentsByLocation);
    ClearAssignments(m_trapAssignmentsByLocation);
    LoadAssignments(*profileData, 0, m_characterAssignmentsByLocation);
    // The traps start after the last monster cell: with two locations of three rooms, monsters
    // take entries 0 to 5 and traps 6 to 11. The counts must be those the list was saved with.
    LoadAssignments(*profileData, m_locationCount * m_roomCount, m_trapAssignmentsByLocation);
}

void DefenseSetup::LoadAssignments(const Vorlan::ListValue& profileData, int itemOffset, Grid& assignments) {
    for (int location = 0; location < m_locationCount; ++location) {
        for (int room = 0; room < m_roomCount; ++room) {
            // With three rooms per location and an offset of 6, location 1 and room 2 give 6 + 2 +
            // 3 = 11, the last of twelve entries.
            const int index = itemOffset + room + location * m_roomCount;
            // A list that ends early ends the loading without an error; a list with monsters only
            // leaves the trap grid empty.
            if (index >= profileData.Count()) {
                return;
            }
            const auto text = profileData[index].GetIf<std::string>();
            if (!text) {
                throw std::runtime_error(Format("The stored defence cell {0} is not text", index));
            }
            assignments[location][room] = Assignment::FromJson(*text);
        }
    }
}

bool DefenseSetup::LoadRemoteDungeon(const AppServer::UserState& userState) {
    // Removes the present units with their events while the collections still hold them, before
    // the remote records are loaded.
    UnassignAll();
    std::vector<CharacterCollection::MonsterRecord> monsters;
    monsters.reserve(userState.mon.size());
    for (const AppServer::Monster& record : userState.mon) {
        monsters.push_back({record.Id(), record.Location(), record.Room(), record.Level()});
    }
    m_characterCollection->LoadRemoteDungeon(monsters, userState.dloc);
    for (const AppServer::Monster& record : userState.mon) {
        // The collection has its records by now, so the identifiers can be resolved. Nothing is
        // announced: OnAssigned is not called and no placement event is raised, so whoever needs
        // to know has to be told separately.
        SetAssignedID(m_characterAssignmentsByLocation, record.Location(), record.Room(), record.Id());
    }
    // Without trap records the trap grid stays empty from UnassignAll, and the trap collection is
    // not loaded.
    if (!userState.tra) {
        return true;
    }
    m_trapCollection->LoadRemoteDungeon(userState);
    for (const AppServer::Trap& record : *userState.tra) {
        SetAssignedID(m_trapAssignmentsByLocation, record.Location(), record.Room(), record.Id());
    }
    return true;
}

// Lists the monsters of the whole grid, but under one location, the PvP defence's: with an index
// of 4, a monster in cell (0, 2) is written as location 4, room 2. The result is a member that the
// next call refills, so the reference shows the latest list.
const std::vector<AppServer::Monster>& DefenseSetup::SaveCharactersForUserState() {
    if (m_userStateCharacters.capacity() == 0) {
        m_userStateCharacters.reserve(8);
    }
    m_userStateCharacters.clear();
    const int location = EnvironmentManager::PvPDefenseLocationIndex();
    for (const auto& rooms : m_characterAssignmentsByLocation) {
        for (std::size_t room = 0; room < rooms.size(); ++room) {
            const std::string& id = rooms[room].ID;
            // Also skips empty cells, since an empty identifier gives null.
            if (const auto defender = DefenderNamed(id)) {
                m_userStateCharacters.emplace_back(id, defender->Level(), location, static_cast<int>(room));
            }
        }
    }
    return m_userStateCharacters;
}

const std::vector<AppServer::Trap>& DefenseSetup::SaveTrapsForUserState() {
    if (m_userStateTraps.capacity() == 0) {
        m_userStateTraps.reserve(8);
    }
    // Clearing keeps the memory, so the reserve above is needed only before the first use.
    m_userStateTraps.clear();
    const int location = EnvironmentManager::PvPDefenseLocationIndex();
    for (const auto& rooms : m_trapAssignmentsByLocation) {
        for (std::size_t room = 0; room < rooms.size(); ++room) {
            const std::string& id = rooms[room].ID;
            if (const auto trap = TrapNamed(id)) {
                m_userStateTraps.emplace_back(id, trap->Level(), location, static_cast<int>(room));
            }
        }
    }
    return m_userStateTraps;
}

// Time.

void DefenseSetup::UpdateTime(double deltaTime) {
    if (!m_active) {
        return;
    }
    // A raid that asks for a pause stops monsters and traps together. Without a raid manager there
    // is nothing to pause for, and time goes on.
    if (const auto raids = ManagerCollection::Get<RaidManager>(); raids && raids->RaidShouldPause()) {
        return;
    }
    m_characterCollection->UpdateTime(deltaTime);
    m_trapCollection->UpdateTime(deltaTime);
}

void DefenseSetup::ClearOngoingEffect(std::uint64_t effectId) {
    m_characterCollection->ClearOngoingEffect(effectId);
}

} // namespace vusk::game
