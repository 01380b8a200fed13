#include "server/Server.h"
#include "server/game/GameRoutes.h"

namespace vusk::server {
namespace game {
namespace {

/// Each faction's total in the event, by the faction that each player scored under: {"1": n, "2": n, "3": n}.
JsonObject FactionScores(sql::Connection& db, std::int64_t eventId) {
    std::int64_t totals[4] = {};
    sql::Statement& sums =
        db.Prepare("SELECT faction, SUM(score) FROM game_scores WHERE event_id = ? AND faction BETWEEN 1 AND 3 "
                   "GROUP BY faction");
    sums.Bind(1, eventId);
    while (sums.Step()) {
        totals[sums.Int(0)] = sums.Int(1);
    }
    sums.Reset();
    JsonObject scores;
    for (int faction = 1; faction <= 3; ++faction) {
        scores[std::to_string(faction)] = JsonValue(totals[faction]);
    }
    return scores;
}

/// The faction that the player scored under in the event; 0 when they took no part, or with none.
std::int64_t RecordedFaction(sql::Connection& db, std::int64_t eventId, std::int64_t userId) {
    sql::Statement& find = db.Prepare("SELECT faction FROM game_scores WHERE event_id = ? AND user_id = ?");
    find.Bind(1, eventId).Bind(2, userId);
    const std::int64_t faction = find.Step() ? find.Int(0) : 0;
    find.Reset();
    return faction;
}

bool HasClaimed(sql::Connection& db, std::int64_t eventId, std::int64_t userId) {
    sql::Statement& find = db.Prepare("SELECT 1 FROM game_faction_claims WHERE event_id = ? AND user_id = ?");
    find.Bind(1, eventId).Bind(2, userId);
    const bool claimed = find.Step();
    find.Reset();
    return claimed;
}

/// The event and the faction that the game names; the faction is read but never trusted.
std::optional<std::int64_t> ReadEvent(const PlatformCall& call) {
    if (!OptionalArgument(call, "faction_id", 0, 3, 0)) {
        return std::nullopt;
    }
    return Argument(call, "event_id", -1, INT64_MAX);
}

Reply Scores(PlatformCall& call) {
    const auto eventId = Argument(call, "event_id", -1, INT64_MAX);
    if (!eventId) {
        return BadArgument("event_id");
    }
    JsonObject reply;
    reply["fs"] = JsonValue(FactionScores(call.Db(), *eventId));
    return Reply::Ok(std::move(reply));
}

Reply Result(PlatformCall& call) {
    const std::optional<std::int64_t> eventId = ReadEvent(call);
    if (!eventId) {
        return BadArgument("event_id");
    }
    JsonObject reply;
    if (RecordedFaction(call.Db(), *eventId, *call.UserId()) != 0) {
        // TODO(server/game): name the faction chest once the server ends tournaments and ranks the factions.
        JsonObject result;
        result["claimed"] = JsonValue(HasClaimed(call.Db(), *eventId, *call.UserId()));
        reply["fr"] = JsonValue(std::move(result));
    }
    reply["fs"] = JsonValue(FactionScores(call.Db(), *eventId));
    return Reply::Ok(std::move(reply));
}

Reply Claim(PlatformCall& call) {
    const std::optional<std::int64_t> eventId = ReadEvent(call);
    if (!eventId) {
        return BadArgument("event_id");
    }
    sql::Connection& db = call.Db();
    const std::int64_t user = *call.UserId();
    // The reward is the faction's that the player scored under, whatever faction the call names, and is taken once.
    const std::int64_t faction = RecordedFaction(db, *eventId, user);
    if (faction == 0) {
        return GameFail(GameError::BadRequest, "The player took no part in that event for a faction.");
    }
    if (!HasClaimed(db, *eventId, user)) {
        db.Prepare("INSERT INTO game_faction_claims (event_id, user_id, faction, claimed_at) VALUES (?, ?, ?, ?)")
            .Bind(1, *eventId)
            .Bind(2, user)
            .Bind(3, faction)
            .Bind(4, call.Now())
            .Run();
    }
    JsonObject reply;
    reply["fs"] = JsonValue(FactionScores(db, *eventId));
    return Reply::Ok(std::move(reply));
}

Reply Nothing(PlatformCall& /*call*/) {
    // TODO(server/game): recommend factions and name the last underdog once the server ends tournaments.
    return Reply::Ok();
}

} // namespace
} // namespace game

void AddFactionRoutes(RouteTable& routes) {
    using namespace game;
    routes.AddGame("/event/faction_scores", Scores, Access::ReadsOnly);
    routes.AddGame("/faction/recommend", Nothing, Access::ReadsOnly);
    routes.AddGame("/event/faction/result", Result, Access::ReadsOnly);
    routes.AddGame("/event/faction/reward/claim", Claim);
    routes.AddGame("/event/faction/underdog", Nothing, Access::ReadsOnly);
}

} // namespace vusk::server
