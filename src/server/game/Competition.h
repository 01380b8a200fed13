#pragma once

#include "base/JsonValue.h"
#include "server/sql/Database.h"

#include <array>
#include <initializer_list>
#include <optional>
#include <string>

namespace vusk::server {

struct GameTables;

namespace game {

/// The two competitions that always run side by side: the tournament, in which players attack each other's dungeons,
/// and the special event, in which they assault the event's own dungeon and are ranked within their faction.
enum class CompetitionKind { Tournament, Special };

/// The special event's kind, as the game reads it from the event's data.
constexpr const char* SPECIAL_EVENT_TYPE = "rozoruradi";

/// Message kinds that the competitions post.
constexpr std::int32_t RAIDED_MESSAGE = 100;
constexpr std::int32_t EVENT_ENDED_MESSAGE = 200;
/// Tells every player that an event has begun; its event id is all that the game reads of it.
constexpr std::int32_t EVENT_ANNOUNCEMENT = 20;

/// The leaderboard's computer players have ids from here on, far above any account's.
constexpr std::int64_t BOT_ID_BASE = 1'000'000'000'000;
inline bool IsBotId(std::int64_t id) {
    return id >= BOT_ID_BASE;
}

/// A bot's strength, as the leaderboard names it.
enum class BotType { NoType = 0, Easy = 1, Medium = 2, Hard = 3 };
const char* BotTypeName(std::int64_t type);

struct Competition {
    std::int64_t eventId = 0;
    CompetitionKind kind = CompetitionKind::Tournament;
    std::int64_t startsAt = 0;
    std::int64_t endsAt = 0;
    /// Its end has been told to its entrants.
    bool ended = false;

    bool IsRunning(std::int64_t now) const { return !ended && startsAt <= now && now < endsAt; }
    /// How far through its time it is, in thousandths: the share of their final scores that the bots have reached.
    std::int64_t Progress(std::int64_t now) const;
    /// The leaderboard partition of a player of the faction: one for the whole tournament, one per faction in the
    /// special event.
    std::int64_t PartitionOf(std::int64_t faction) const;
};

/// The calendar's period that holds the moment: three days ending on a Wednesday, then four ending on a Sunday.
struct Period {
    std::int64_t startsAt = 0;
    std::int64_t endsAt = 0;
};
Period PeriodAt(std::int64_t now);

/// Ends the competitions whose time is up and starts the next, announced to every player, so that one of each kind
/// runs at every moment. Several processes may run it at once: each end and each start happens once.
void AdvanceCompetitions(sql::Connection& db, const GameTables& tables, std::int64_t now);
/// Writes the player's message for each competition that has ended since they last read the inbox and in which they
/// have a row, once, however many readers of the same inbox run at once. It writes in the caller's transaction.
void TellEndedCompetitions(sql::Connection& db, std::int64_t userId);
/// Ends the running competitions now and starts the next at once, for testers.
void EndCompetitionsNow(sql::Connection& db, const GameTables& tables, std::int64_t now);

std::optional<Competition> FindCompetition(sql::Connection& db, std::int64_t eventId);
std::optional<Competition> RunningCompetition(sql::Connection& db, CompetitionKind kind, std::int64_t now);
/// The competition that was last told its end, of the kind.
std::optional<Competition> LastEndedCompetition(sql::Connection& db, CompetitionKind kind);

/// A player's place in a competition.
struct Standing {
    std::int64_t score = 0;
    std::int64_t rank = 0;
    std::int64_t partition = 0;
};
/// Nothing when the player has no score there.
std::optional<Standing> StandingOf(sql::Connection& db, const Competition& competition, std::int64_t userId,
                                   std::int64_t now);

/// The event as "/event" gives it: the leaderboard rows that the player is shown ("lb": the best and those around
/// the player, in the player's partition), the player's own row ("us") and the factions' totals ("fs").
JsonObject EventObject(sql::Connection& db, const Competition& competition, std::int64_t userId, std::int64_t now);
/// The player's own row, or nothing when they have no score there.
std::optional<JsonObject> OwnRow(sql::Connection& db, const Competition& competition, std::int64_t userId,
                                 std::int64_t now);

/// Each faction's total, players' and bots' together, by the faction that each scored under; index 0 is faction 1.
std::array<std::int64_t, 3> FactionTotals(sql::Connection& db, const Competition& competition, std::int64_t now);
JsonObject FactionScoresObject(const std::array<std::int64_t, 3>& totals);
/// The factions from the best total to the worst; of equal totals, the lower number first.
std::array<std::int64_t, 3> FactionOrder(const std::array<std::int64_t, 3>& totals);

/// The chest that the faction in the place (1 to 3) takes for the competition.
std::string FactionChest(const GameTables& tables, std::int64_t place);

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
/// What a score added to a player's changes in the count of players at each score and in the factions' totals.
struct ScoreChange {
    std::int64_t eventId = 0;
    std::int64_t userId = 0;
    /// The faction that the player scores under now, and the points added.
    std::int64_t faction = 0;
    std::int64_t added = 0;
    /// The player's score before, and the faction that it stood under; nothing when the player had no row.
    std::int64_t held = 0;
    std::int64_t heldFaction = 0;
    bool entered = false;
};
/// Counts a raid on the defender on the tournament's board. A defender who had no row there enters it at 0, which
/// the change returned says for CountForFactions.
ScoreChange CountRaid(sql::Connection& db, std::int64_t defenderId, std::int64_t tournamentId, std::int64_t now);
/// Puts the report in the defender's inbox, linked to no event.
void PostRaidReport(sql::Connection& db, std::int64_t defenderId, const RaidReport& report, std::int64_t now);
/// Both, for a raid that changes no other player's records.
void SendRaidReport(sql::Connection& db, std::int64_t defenderId, std::int64_t tournamentId, const RaidReport& report,
                    std::int64_t now);
/// Has one of the tournament's bots raid the player's dungeon when the player's next bot raid is due.
void RaidByBotWhenDue(sql::Connection& db, const GameTables& tables, std::int64_t userId, std::int64_t now);

/// Adds to the player's score in the competition, under the faction that they hold now. The count of the players at
/// each score and the factions' totals follow with CountForFactions, which takes the last locks of the transaction
/// but the message's number: a writer that holds one of those rows then waits for no player's row.
ScoreChange AddScore(sql::Connection& db, std::int64_t eventId, std::int64_t userId, std::int64_t score,
                     std::int64_t now);
/// The changes of one transaction, all of one competition, together: their rows are taken in one order.
void CountForFactions(sql::Connection& db, std::initializer_list<ScoreChange> changes);

} // namespace game
} // namespace vusk::server
