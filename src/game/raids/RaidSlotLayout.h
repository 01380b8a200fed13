#pragma once

#include <array>
#include <map>

namespace vusk::game {

/// Where, in room units, the attack slots and the defender of each room stand. The room views put their anchors in
/// here as they are laid out; a room that no view has described uses the built-in layout, so a raid runs the same with
/// nothing drawn.
///
/// Positions are 0 at the room's start (where raiders enter) and 1 at its far end. Slot positions are kept in band
/// order: melee 0-2, ranged 0-2, long-ranged 0-2.
class RaidSlotLayout {
public:
    using Positions = std::array<float, 9>;

    /// Front melee slots stand closest to the defender; the long-ranged band stands furthest back.
    static constexpr Positions DEFAULT_SLOTS{0.72F, 0.66F, 0.60F, 0.52F, 0.46F, 0.40F, 0.32F, 0.26F, 0.20F};
    static constexpr float DEFAULT_DEFENDER = 0.85F;

    /// The slot positions of that room, or of room 0 when it has none of its own, or the built-in ones.
    static const Positions& SlotsOf(int roomIndex);
    static void SetSlots(int roomIndex, const Positions& positions);
    /// Back to the built-in layout everywhere.
    static void Reset();

private:
    static std::map<int, Positions>& Rooms();
};

} // namespace vusk::game
