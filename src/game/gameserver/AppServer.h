#pragma once

#include "game/gameserver/records/UnitRecord.h"

#include <optional>
#include <string>
#include <vector>

namespace vusk::game::AppServer {

/// A relic as the game server keeps it with a player's dungeon.
struct Relic {
    std::string id;
    /// 1 or more.
    int lvl = 0;
};

/// What the game server tells of another player, as far as an attack on their dungeon reads it.
// TODO(gameserver): the rest of the user state (the trophy count ...).
struct UserState {
    /// The player's level; 0 marks the older form, which spread a defence over several locations.
    int lvl = 1;
    /// Only the records with a level and an identifier.
    std::vector<Relic> rel;
    /// The location that is defended, -1 for none (always -1 in the older form).
    int dloc = -1;
    std::vector<Monster> mon;
    /// Absent when the record sent no traps at all.
    std::optional<std::vector<Trap>> tra;

    /// Takes the units that name themselves, their level and their room (and, in the older form, their location); a
    /// member that holds -1 counts as missing. In the current form every unit stands in the defended location.
    /// Anything that is not an object gives an empty dungeon.
    static UserState Parse(const JsonValue& data);
};

} // namespace vusk::game::AppServer
