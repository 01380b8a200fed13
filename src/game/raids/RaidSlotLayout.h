#pragma once

#include <array>

namespace vusk::game {

/// Where, in room units, the attack slots and the defender of a room stand when no dungeon has been built to read
/// them from. The rooms' raid anchors stand at exactly these places, so a raid runs the same with or without rooms.
///
/// Positions are 0 at the room's start (where raiders enter) and 1 at its far end. Slot positions are kept in band
/// order: melee 0-2, ranged 0-2, long-ranged 0-2.
class RaidSlotLayout {
public:
    using Positions = std::array<float, 9>;

    /// Front melee slots stand closest to the defender; the long-ranged band stands furthest back.
    static constexpr Positions DEFAULT_SLOTS{0.66F, 0.595F, 0.53F, 0.465F, 0.40F, 0.335F, 0.27F, 0.205F, 0.14F};
    static constexpr float DEFAULT_DEFENDER = 0.85F;
};

} // namespace vusk::game
