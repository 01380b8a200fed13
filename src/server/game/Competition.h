#pragma once

#include "server/sql/Database.h"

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
/// Ends the running competitions now and starts the next at once, for testers.
void EndCompetitionsNow(sql::Connection& db, const GameTables& tables, std::int64_t now);

std::optional<Competition> FindCompetition(sql::Connection& db, std::int64_t eventId);
std::optional<Competition> RunningCompetition(sql::Connection& db, CompetitionKind kind, std::int64_t now);
/// The competition that was last told its end, of the kind.
std::optional<Competition> LastEndedCompetition(sql::Connection& db, CompetitionKind kind);

} // namespace game
} // namespace vusk::server
