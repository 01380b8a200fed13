/*
 * Keeps the player's defence in the one location the dungeon settings name. Each lookup compares
 * that setting with the last one seen and, when it has changed, first moves the placements over.
 */
#include "game/pvp/setups/LocalPvPDefenseSetup.h"

#include "game/dungeon/EnvironmentManager.h"

namespace vusk::game {

int LocalPvPDefenseSetup::ValidateLocationIndex(int location) const {
    const int defended = EnvironmentManager::PvPDefenseLocationIndex();
    if (defended != m_storedIndex) {
        // Stored before the move, so a lookup made during it would not start another.
        m_storedIndex = defended;
        // Looking at the set-up may move it: the defended location is a setting of the dungeon, not of the set-up.
        const_cast<LocalPvPDefenseSetup&>(*this).MoveOnto(defended);
    }
    return location == -1 ? -1 : defended;
}

void LocalPvPDefenseSetup::MoveOnto(int defendedLocation) {
    if (defendedLocation < 0 || defendedLocation >= LocationCount()) {
        return;
    }
    for (Grid* grid : {&CharacterAssignmentsByLocation(), &TrapAssignmentsByLocation()}) {
        for (int location = 0; location < LocationCount(); ++location) {
            if (location == defendedLocation) {
                continue;
            }
            for (int room = 0; room < RoomCount(); ++room) {
                Assignment& from = CellAt(*grid, location, room);
                if (!from.ID.empty()) {
                    // Empty cells are never copied, so they erase nothing. With location 2
                    // defended, room 0's monster from location 0 moves in first and one from
                    // location 1 then replaces it.
                    CellAt(*grid, defendedLocation, room).ID = std::exchange(from.ID, "");
                }
            }
        }
    }
}

} // namespace vusk::game
