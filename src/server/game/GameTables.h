#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace vusk::server {

/// What the game server needs to know of the game's tables to judge an uploaded dungeon: which monsters, traps and
/// relics exist and how far each levels, how many locations and rooms a dungeon has, and the highest room and player
/// levels. Read from the same files below content/data that the game's bundles are built from.
struct GameTables {
    /// By identifier, the highest level of each.
    std::map<std::string, int, std::less<>> monsters;
    std::map<std::string, int, std::less<>> traps;
    std::map<std::string, int, std::less<>> relics;
    int locations = 0;
    int roomsPerLocation = 0;
    /// A room's level number runs from 0 to this.
    int maxRoomLevel = 0;
    /// A player's level runs from 1 to this.
    int maxPlayerLevel = 0;
    /// The keys that a player can find in a period of attacks before buying a reset: an attack finds one in each room
    /// that it takes.
    int keysPerPeriod = 0;
    /// The chest that a competition pays from each place on its leaderboard down to the place of the next entry, by
    /// the first place of each, best first.
    std::vector<std::pair<int, std::string>> tierChests;
};

/// Reads the tables below `contentDir`. Throws std::runtime_error, naming the file, when one is missing or does not
/// read as a list of entries with the members that the server needs.
GameTables LoadGameTables(const std::string& contentDir);

/// The tables of the content folder, read on first use and kept for the process's life. Throws as LoadGameTables,
/// and again on each later use, until the folder reads.
const GameTables& TablesOf(const std::string& contentDir);

} // namespace vusk::server
