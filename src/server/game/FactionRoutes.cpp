#include "server/Server.h"
#include "server/game/Board.h"
#include "server/game/Competition.h"
#include "server/game/GameRoutes.h"
#include "server/game/GameTables.h"
#include "server/game/Prizes.h"

#include <algorithm>

namespace vusk::server {
namespace game {
namespace {

/// The factions' totals in the event, players' and bots' together; all 0 for an event that the server does not hold.
std::array<std::int64_t, 3> Totals(PlatformCall& call, const std::optional<Competition>& competition) {
    return competition ? FactionTotals(call.Db(), *competition, call.Now()) : std::array<std::int64_t, 3>{};
}

/// The competition that a call names; -1 is the running tournament.
std::optional<Competition> Named(PlatformCall& call, std::int64_t eventId) {
    return eventId < 0 ? RunningCompetition(call.Db(), CompetitionKind::Tournament, call.Now())
                       : FindCompetition(call.Db(), eventId);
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
    reply["fs"] = JsonValue(FactionScoresObject(Totals(call, Named(call, *eventId))));
    return Reply::Ok(std::move(reply));
}

Reply Result(PlatformCall& call) {
    const std::optional<std::int64_t> eventId = ReadEvent(call);
    if (!eventId) {
        return BadArgument("event_id");
    }
    const std::optional<Competition> competition = Named(call, *eventId);
    const std::array<std::int64_t, 3> totals = Totals(call, competition);
    JsonObject reply;
    if (competition && RecordedFaction(call.Db(), competition->eventId, *call.UserId()) != 0) {
        JsonObject result;
        result["claimed"] = JsonValue(HasClaimed(call.Db(), competition->eventId, *call.UserId()));
        // The chest is named once the standings are final.
        if (competition->ended) {
            const std::int64_t faction = RecordedFaction(call.Db(), competition->eventId, *call.UserId());
            const std::array<std::int64_t, 3> order = FactionOrder(totals);
            const std::int64_t place = std::ranges::find(order, faction) - order.begin() + 1;
            result["reward"] = JsonValue(JsonObject{{"item", JsonValue(FactionChest(Tables(call), place))}});
        }
        reply["fr"] = JsonValue(std::move(result));
    }
    reply["fs"] = JsonValue(FactionScoresObject(totals));
    return Reply::Ok(std::move(reply));
}

Reply Claim(PlatformCall& call) {
    const std::optional<std::int64_t> eventId = ReadEvent(call);
    if (!eventId) {
        return BadArgument("event_id");
    }
    sql::Connection& db = call.Db();
    const std::int64_t user = *call.UserId();
    const std::optional<Competition> competition = Named(call, *eventId);
    if (!competition || !competition->ended) {
        return GameFail(GameError::BadRequest, "That event has not ended.");
    }
    // The reward is the faction's that the player scored under, whatever faction the call names, and is taken once.
    const std::int64_t faction = RecordedFaction(db, competition->eventId, user);
    if (faction == 0) {
        return GameFail(GameError::BadRequest, "The player took no part in that event for a faction.");
    }
    db.Prepare("INSERT INTO game_faction_claims (event_id, user_id, faction, claimed_at) VALUES (?, ?, ?, ?) "
               "ON CONFLICT (event_id, user_id) DO NOTHING")
        .Bind(1, competition->eventId)
        .Bind(2, user)
        .Bind(3, faction)
        .Bind(4, call.Now())
        .Run();
    JsonObject reply;
    reply["fs"] = JsonValue(FactionScoresObject(Totals(call, competition)));
    return Reply::Ok(std::move(reply));
}

/// The faction with the fewest players is the one to join, the one with the most the one to leave be; with none
/// ahead of another, the server recommends nothing.
Reply Recommend(PlatformCall& call) {
    std::array<std::int64_t, 3> players{};
    sql::Statement& counts =
        call.Db().Prepare("SELECT faction, COUNT(*) FROM game_players WHERE faction BETWEEN 1 AND 3 GROUP BY faction");
    while (counts.Step()) {
        players[counts.Int(0) - 1] = counts.Int(1);
    }
    JsonObject reply;
    const auto fewest = std::ranges::min_element(players);
    const auto most = std::ranges::max_element(players);
    if (*fewest != *most) {
        reply["promote_faction"] = JsonValue(fewest - players.begin() + 1);
        reply["reduce_faction"] = JsonValue(most - players.begin() + 1);
    }
    return Reply::Ok(std::move(reply));
}

/// The faction that came last in the tournament that ended last.
Reply Underdog(PlatformCall& call) {
    JsonObject reply;
    if (const std::optional<Competition> last = LastEndedCompetition(call.Db(), CompetitionKind::Tournament)) {
        reply["underdog"] = JsonValue(FactionOrder(FactionTotals(call.Db(), *last, call.Now())).back());
    }
    return Reply::Ok(std::move(reply));
}

} // namespace
} // namespace game

void AddFactionRoutes(RouteTable& routes) {
    using namespace game;
    routes.AddGame("/event/faction_scores", Scores, Access::ReadsOnly);
    routes.AddGame("/faction/recommend", Recommend, Access::ReadsOnly);
    routes.AddGame("/event/faction/result", Result, Access::ReadsOnly);
    routes.AddGame("/event/faction/reward/claim", Claim);
    routes.AddGame("/event/faction/underdog", Underdog, Access::ReadsOnly);
}

} // namespace vusk::server
