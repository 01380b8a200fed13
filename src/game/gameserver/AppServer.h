#pragma once

#include "game/gameserver/records/UnitRecord.h"

#include <functional>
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

/// What the game of this build can hold: anything outside it in another player's dungeon would be read past the
/// end of a table, so such a dungeon is not taken in at all.
struct DungeonLimits {
    int locations = 0;
    int roomsPerLocation = 0;
    /// The highest level that a room's level table has.
    int roomLevelCap = 0;
    /// The highest player level.
    int playerLevelCap = 0;
    /// The highest level of the unit with that identifier; nothing for an identifier that the tables do not know.
    std::function<std::optional<int>(const std::string&)> monsterLevelCap;
    std::function<std::optional<int>(const std::string&)> trapLevelCap;
    std::function<std::optional<int>(const std::string&)> relicLevelCap;

    /// The limits of the tables and collections that the game has loaded; all nothing before they are loaded.
    static DungeonLimits FromGame();
};

/// Another player's dungeon as the game server returns it, or one that the game builds for a bot.
struct UserState {
    static constexpr int MIN_ROOMS_FOR_VALID_PVP_RAID_LOCATION = 5;

    /// Room levels: one array per location, one entry per room slot, 0 for a room without a level. Read only in the
    /// older form (a level of 0).
    std::vector<std::vector<int>> loc;
    /// The location that is defended, -1 for none (always -1 in the older form).
    int dloc = -1;
    /// The player's level; 0 marks the older form, which spread a defence over several locations.
    int level = 1;
    std::vector<Monster> mon;
    std::vector<Relic> rel;
    /// Absent when a state made by the game has no traps at all.
    std::optional<std::vector<Trap>> tra;
    bool sub = false;
    /// The player's faction's number; 0 for none.
    int fac = 0;

    /// Takes the units that name themselves, their level and their room (and, in the older form, their location); a
    /// member that holds -1 counts as missing. In the current form every unit stands in the defended location.
    /// Anything that is not an object gives an empty dungeon.
    static UserState Parse(const JsonValue& data);
    /// As Parse, and nothing when the dungeon names a unit, a location, a room or a level that this game cannot hold.
    static std::optional<UserState> ParseWithin(const JsonValue& data, const DungeonLimits& limits);
    /// Whether every index and identifier of the state lies within the limits.
    bool IsWithin(const DungeonLimits& limits) const;

    int RoomsUnlockedCount(int environmentIndex) const;
    bool HasMonstersInRaidLocation(int environmentIndex) const;
    bool IsValidRaidLocation(int environmentIndex) const;
    int CalculatePowerLevel() const { return 0; }
};

} // namespace vusk::game::AppServer
