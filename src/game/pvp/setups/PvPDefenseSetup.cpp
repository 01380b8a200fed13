/*
 * Passes each location through the virtual ValidateLocationIndex before handing the work to
 * DefenseSetup. Writes are redirected to the mapped location, while reads by cell answer only for
 * that location itself.
 */
#include "game/pvp/setups/PvPDefenseSetup.h"

namespace vusk::game {

void PvPDefenseSetup::AssignCharacter(Defender* defender, int locationIndex, int roomIndex) {
    DefenseSetup::AssignCharacter(defender, ValidateLocationIndex(locationIndex), roomIndex);
}

void PvPDefenseSetup::AssignTrap(Trap* trap, int locationIndex, int roomIndex) {
    DefenseSetup::AssignTrap(trap, ValidateLocationIndex(locationIndex), roomIndex);
}

bool PvPDefenseSetup::FindAssignment(std::string_view id, const Grid& assignments, int& location, int& room) const {
    const bool found = DefenseSetup::FindAssignment(id, assignments, location, room);
    location = ValidateLocationIndex(location);
    return found;
}

std::string PvPDefenseSetup::GetAssignedID(const Grid& assignments, int location, int room) const {
    // If location 2 stands for all, asking for location 0 gives an empty id instead of location
    // 2's, so one placement does not show up in several locations.
    if (ValidateLocationIndex(location) != location) {
        return "";
    }
    return DefenseSetup::GetAssignedID(assignments, location, room);
}

void PvPDefenseSetup::SetAssignedID(Grid& assignments, int location, int room, std::string_view id) {
    DefenseSetup::SetAssignedID(assignments, ValidateLocationIndex(location), room, id);
}

} // namespace vusk::game
