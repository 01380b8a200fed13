#include "game/spells/visuals/FloorSpellLocation.h"

#include <map>

namespace vusk::game {

FloorSpellLocation& FloorSpellLocation::For(int environmentIndex, int roomIndex) {
    // Rooms are few and the same for the whole run; they are never let go, so visuals may keep pointing at them.
    static auto* cache = new std::map<std::pair<int, int>, std::unique_ptr<FloorSpellLocation>>();
    auto& slot = (*cache)[{environmentIndex, roomIndex}];
    if (!slot) {
        slot = std::make_unique<FloorSpellLocation>(environmentIndex, roomIndex);
    }
    return *slot;
}

} // namespace vusk::game
