#pragma once

#include "game/gameserver/records/UnitRecord.h"

#include <optional>
#include <vector>

namespace vusk::game::AppServer {

/// Another player's dungeon as the game server hands it out: who defends it, where, and at what level.
struct UserState {
    /// The player level; 0 marks the older form, which spread a defence over several locations.
    int level = 1;
    /// The location that is defended, -1 for none (always -1 in the older form).
    int dloc = -1;
    std::vector<Monster> mon;
    /// Absent when the record sent no traps at all.
    std::optional<std::vector<Trap>> tra;

    /// Takes the records that name a unit, its level and its room (and, in the older form, its location); a member
    /// that holds -1 counts as missing. In the current form every unit stands in the defended location. Anything
    /// that is not an object gives an empty dungeon.
    static UserState Parse(const Vorlan::JsonValue& data);
};

} // namespace vusk::game::AppServer
