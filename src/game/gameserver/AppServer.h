#pragma once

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
// TODO(gameserver): the rest of the user state (monsters, traps, set-ups, the trophy count ...).
struct UserState {
    /// The player's level.
    int lvl = 1;
    /// Only the records with a level and an identifier.
    std::vector<Relic> rel;
};

} // namespace vusk::game::AppServer
