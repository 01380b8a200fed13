#include "game/spells/visuals/FloorSpellLocation.h"

namespace vusk::game {

std::map<int, std::map<int, std::unique_ptr<FloorSpellLocation>>>& FloorSpellLocations::s_allFloors() {
    // Rooms are few and the same for the whole run; they are never let go, so visuals may keep pointing at them.
    static auto* floors = new std::map<int, std::map<int, std::unique_ptr<FloorSpellLocation>>>();
    return *floors;
}

FloorSpellLocation& FloorSpellLocations::GetLocation(int environment, int room) {
    auto& slot = s_allFloors()[environment][room];
    if (!slot) {
        slot = std::make_unique<FloorSpellLocation>(room, environment);
    }
    return *slot;
}

} // namespace vusk::game
