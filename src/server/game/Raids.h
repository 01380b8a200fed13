#pragma once

#include "server/Clock.h"
#include "server/sql/Database.h"

#include <cstdint>
#include <string>

namespace vusk::server {

struct GameTables;

namespace game {

/// What a defender is told of a raid on their dungeon, in the raid report's data.
struct RaidReport {
    std::int64_t attackerId = 0;
    std::string attackerAlias;
    std::int64_t attackerLevel = 0;
    std::int64_t attackerPower = 0;
    std::int64_t defenderPower = 0;
    std::int64_t attackersKilled = 0;
    std::int64_t defendersKilled = 0;
    std::int64_t attackersTotal = 0;
    std::int64_t defendersTotal = 0;
    std::int64_t location = 0;
    std::string monsterId;
    /// The rooms that the attacker took.
    std::int64_t score = 0;
};
/// Puts the report in the defender's inbox, linked to no event.
void PostRaidReport(sql::Connection& db, std::int64_t defenderId, const RaidReport& report, std::int64_t now);
/// Both, for a raid that changes no other player's records.
void SendRaidReport(sql::Connection& db, std::int64_t defenderId, std::int64_t tournamentId, const RaidReport& report,
                    std::int64_t now);
/// Has one of the tournament's bots raid the player's dungeon when the player's next bot raid is due.
void RaidByBotWhenDue(sql::Connection& db, const GameTables& tables, std::int64_t userId, const ServerClock& clock);

} // namespace game
} // namespace vusk::server
