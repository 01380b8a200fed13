/*
 * Keeps slot positions per room index in one map shared by the whole process; a lookup falls back
 * to room 0's set, then to DEFAULT_SLOTS.
 */
#include "game/raids/RaidSlotLayout.h"

namespace vusk::game {

std::map<int, RaidSlotLayout::Positions>& RaidSlotLayout::Rooms() {
    static std::map<int, Positions> rooms;
    return rooms;
}

// The reference may point into the map, so do not keep it across Reset.
const RaidSlotLayout::Positions& RaidSlotLayout::SlotsOf(int roomIndex) {
    const auto& rooms = Rooms();
    if (const auto found = rooms.find(roomIndex); found != rooms.end()) {
        return found->second;
    }
    if (const auto first = rooms.find(0); first != rooms.end()) {
        return first->second;
    }
    return DEFAULT_SLOTS;
}

void RaidSlotLayout::SetSlots(int roomIndex, const Positions& positions) {
    Rooms()[roomIndex] = positions;
}

void RaidSlotLayout::Reset() {
    Rooms().clear();
}

} // namespace vusk::game
